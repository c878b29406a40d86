/*
 * Runs the magnet skill, which collects the drops in the folder at once and then locks itself for
 * COOL_TIME. Update advances the timer, mirrors it into PrefsDatabase and ends the lock; Awake
 * reads it back, so a new instance continues the running cooldown.
 */
#include "field/margnet_skill.h"

#include "field/player_item_pick.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/actions.h"
#include "platform/ui/image.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"

namespace dotori {

void MargnetSkill::Awake() {
  if (PrefsDatabase::instance) time = PrefsDatabase::instance->marget_time;
}

void MargnetSkill::Update() {
  time += engine::Time::DeltaTime();
  if (PrefsDatabase::instance) PrefsDatabase::instance->marget_time = time;
  // The shade shrinks as time passes: a quarter of the way through, 0.75 is left.
  if (engine::Image* shade = cool_img.Get()) shade->SetFillAmount(1.0f - time / COOL_TIME);
  // Unlocked before the key is checked, so a press in the very frame the cooldown ends already
  // counts.
  if (time > COOL_TIME) margnet_lock = false;
  // The magnet's key and pad button do what its button does.
  if (engine::Actions::Pressed(engine::Action::Magnet)) MargnetButton();
}

void MargnetSkill::MargnetButton() {
  if (margnet_lock) return;
  time = 0.0f;
  if (PrefsDatabase::instance) PrefsDatabase::instance->marget_time = 0.0f;
  margnet_lock = true;

  if (engine::GameObject* folder = item_folder.Get()) {
    for (std::size_t i = 0; i < folder->ChildCount(); ++i) {
      engine::GameObject& drop = folder->Child(i);
      // Already taken this frame (touched, or named twice): it leaves at the frame's end.
      if (drop.IsRemoved()) continue;
      if (AudioManager::instance) AudioManager::instance->PlayBuffSound();
      // A drop that TakeDrop does not report as taken stays on the ground.
      if (PlayerItemPick::TakeDrop(drop) == PlayerItemPick::PickResult::Taken) drop.Remove();
    }
  }
  if (GameManager::instance) GameManager::instance->SaveAllData();
}

}  // namespace dotori
