/*
 * Fills the settings controls from the stored preferences when the window is enabled and carries
 * changes back to them. The volume handlers write the database object's fields and have the audio
 * manager apply them, while the nickname handler also saves at once. A reset takes two steps: the
 * first handler only shows the question, the second resets the data and requests a scene load.
 * Managers and controls are checked for null before use, so a missing one skips its part.
 */
#include "shell/setting_manager.h"

#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/device_services.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "shell/audio_manager.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"
#include "shell/scene_names.h"

namespace dotori {
namespace {

void PlayClick() {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
}

}  // namespace

void SettingManager::OnEnable() {
  if (!PrefsDatabase::instance) return;
  const PrefsDatabase& prefs = *PrefsDatabase::instance;
  // Shown values only: moving nothing stores nothing.
  if (engine::Slider* slider = slider01.Get()) slider->SetValueWithoutNotify(prefs.bgm_sound);
  if (engine::Slider* slider = slider02.Get()) slider->SetValueWithoutNotify(prefs.effect_sound);
  if (engine::TextInput* input = nick_input.Get()) {
    input->character_limit = kNicknameLimit;
    input->SetText(prefs.nickname);
  }
}

void SettingManager::SliderValue01() {
  engine::Slider* slider = slider01.Get();
  if (slider == nullptr || !PrefsDatabase::instance) return;
  // Stored first, because SettingBgmVolume is handed no value. Nothing is saved to disk by this
  // handler itself, unlike SetNickName.
  PrefsDatabase::instance->bgm_sound = slider->value();
  if (AudioManager::instance) AudioManager::instance->SettingBgmVolume();
}

void SettingManager::SliderValue02() {
  engine::Slider* slider = slider02.Get();
  if (slider == nullptr || !PrefsDatabase::instance) return;
  PrefsDatabase::instance->effect_sound = slider->value();
  if (AudioManager::instance) AudioManager::instance->SettingEffectVolume();
}

void SettingManager::SetNickName() {
  engine::TextInput* input = nick_input.Get();
  if (input == nullptr || !PrefsDatabase::instance) return;
  PrefsDatabase::instance->nickname = input->text();
  PrefsDatabase::instance->SaveAllData();
}

void SettingManager::TutorialButton() {
  PlayClick();
  if (PopupUiManager::instance) PopupUiManager::instance->OpenTutorial();
}

void SettingManager::OpenchatButton() {
  PlayClick();
  engine::DeviceServices::Current().OpenLink(build_config::kOpenChatLinkKey);
}

void SettingManager::YoutubeButton() {
  PlayClick();
  engine::DeviceServices::Current().OpenLink(build_config::kVideoLinkKey);
}

void SettingManager::ReviewButton() {
  PlayClick();
  engine::DeviceServices::Current().OpenLink(build_config::kStoreLinkKey);
}

void SettingManager::QuitButton() {
  PlayClick();
  // The save has to come before the quit request. Without a GameManager the quit still goes ahead.
  if (GameManager::instance) GameManager::instance->SaveAllData();
  engine::DeviceServices::Current().Quit();
}

void SettingManager::ResetDataButton() {
  PlayClick();
  engine::GameObject* dialog = reset_dialog.Get();
  if (dialog == nullptr) return;
  // Sibling indices start at 0, so in a layer of 5 children the dialog moves to index 4, the last
  // place, over its siblings.
  if (engine::GameObject* layer = dialog->parent()) dialog->SetSiblingIndex(layer->ChildCount() - 1);
  dialog->SetActive(true);
  if (AudioManager::instance) AudioManager::instance->PlayPopSound(true);
}

void SettingManager::ResetDataOk() {
  PlayClick();
  // The question closes even when there is no database to reset.
  if (engine::GameObject* dialog = reset_dialog.Get()) dialog->SetActive(false);
  if (!PrefsDatabase::instance) return;
  PrefsDatabase::instance->ResetAllData();
  // The reset chooses the first hunting ground, so the game goes back to the field even from a
  // boss fight or a time attack.
  GameManager::boss_mode = false;
  GameManager::time_attack_mode = false;
  // The mode flags are static and would outlive the reload, so they are cleared before it is
  // requested.
  scene().RequestLoad(kMainScene);
}

}  // namespace dotori
