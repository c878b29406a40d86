/*
 * Brings a fallen character back to the main scene, either for a share of its experience or for
 * one talisman. Both buttons change the shared player data first, fill current HP from total HP,
 * and then pass through ReturnToField, which saves and requests the load.
 */
#include "progression/death_manager.h"

#include "data/data_manager.h"
#include "platform/core/scene.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

namespace dotori {
namespace {

void PlayPop() {
  if (AudioManager::instance) AudioManager::instance->PlayPopSound(true);
}

}  // namespace

void DeathManager::ReviveButton() {
  PlayPop();
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  PlayerData& p = registry->player_data;
  if (!GameManager::boss_mode) {
    // The penalty uses integer division: a requirement of 1005 costs 100, and one below 10 costs
    // nothing. A level missing from the table costs nothing either.
    const std::int64_t* needed = registry->exp_dict.Find(p.level);
    // The level never drops: experience stops at 0.
    if (needed != nullptr) p.SetExp(p.exp - *needed / REVIVE_PENALTY_DIVISOR);
  }
  p.SetCurrentHP(p.total_hp);
  ReturnToField();
}

void DeathManager::ItemButton() {
  // A talisman cannot bring the character back from a boss fight.
  if (GameManager::boss_mode) return;
  PlayPop();
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  OrderedMap<std::int32_t, ItemData>& items = registry->inventory_data.item_dict;
  ItemData* talisman = items.Find(TALISMAN_CODE);
  // An emptied stack is no talisman.
  if (talisman == nullptr || talisman->count <= 0) return;
  talisman->count -= 1;
  if (talisman->count == 0) items.Remove(TALISMAN_CODE);
  PlayerData& p = registry->player_data;
  p.SetCurrentHP(p.total_hp);
  ReturnToField();
}

void DeathManager::ReturnToField() {
  // Saved once the HP and the price paid are settled. The boss flag is cleared only here, since
  // ReviveButton still reads it to waive the penalty.
  if (GameManager::instance) GameManager::instance->SaveAllData();
  GameManager::boss_mode = false;
  scene().RequestLoad(kMainScene);
}

}  // namespace dotori
