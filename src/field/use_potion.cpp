/*
 * Drinks the potion whose code is stored in the preferences, healing a percentage of total HP.
 * Button and key go through ClickPotion for its sound, while auto-play calls Use directly and
 * stays silent. Use makes all its checks before changing anything, so a refused drink costs no
 * potion.
 */
#include "field/use_potion.h"

#include <algorithm>
#include <cstdint>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/input/actions.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"

namespace dotori {

void UsePotion::ClickPotion() {
  if (AudioManager::instance) AudioManager::instance->PlayClickSound();
  Use();
}

void UsePotion::Use() {
  if (GameManager::instance && !GameManager::instance->player_life) return;
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr || !PrefsDatabase::instance) return;
  const std::int32_t k = PrefsDatabase::instance->equip_potion_code;
  if (k == 0) return;
  ItemData* held = registry->inventory_data.item_dict.Find(k);
  if (held == nullptr || held->count <= 0) return;
  const ItemData* potion = registry->item_dict.Find(k);
  if (potion == nullptr) return;  // a damaged setting naming no item

  PlayerData& player = registry->player_data;
  // Multiplying in 64 bits before dividing avoids overflow and keeps precision: 155 total HP at 30
  // percent heals 46.
  const std::int64_t healed = std::int64_t{player.total_hp} * potion->recovery_hp / 100;
  const std::int64_t hp = std::clamp<std::int64_t>(player.current_hp + healed, 0, PlayerData::MAX_INTEGER);
  player.current_hp = static_cast<std::int32_t>(hp);
  // Overhealing is cut to the total, but the potion is still spent.
  if (player.current_hp >= player.total_hp) player.current_hp = player.total_hp;
  held->count -= 1;
}

void UsePotion::Update() {
  const DataManager* registry = DataManager::instance.get();
  if (registry != nullptr && GameManager::instance && GameManager::instance->auto_play) {
    const PlayerData& player = registry->player_data;
    // The total is tested first to avoid dividing by zero. At exactly half HP nothing is drunk.
    if (player.total_hp > 0 && static_cast<float>(player.current_hp) / static_cast<float>(player.total_hp) < 0.5f) {
      Use();
    }
  }
  if (engine::Actions::Pressed(engine::Action::Potion)) ClickPotion();
}

}  // namespace dotori
