/*
 * Each handler first plays a sound, if an audio manager exists, and then acts on the device
 * services or on the object this component sits on. Closing and reviewing hide that object;
 * quitting leaves it as it is.
 */
#include "shell/dialog_button_event.h"

#include "platform/core/game_object.h"
#include "platform/input/device_services.h"
#include "shell/audio_manager.h"
#include "shell/build_config.h"

namespace dotori {

void DialogButtonEvent::CloseButton() {
  if (AudioManager::instance) AudioManager::instance->PlayPopSound(false);
  gameObject().SetActive(false);
}

void DialogButtonEvent::ReviewButton() {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
  engine::DeviceServices::Current().OpenLink(build_config::kStoreLinkKey);
  gameObject().SetActive(false);
}

void DialogButtonEvent::QuitButton() {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
  engine::DeviceServices::Current().Quit();
}

}  // namespace dotori
