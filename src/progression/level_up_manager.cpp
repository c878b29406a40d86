/*
 * Applies a level-up to the shared player data and holds further ones back for a short time.
 * LevelUp shuts a lock and restarts a timer, and Update opens the lock again once the timer has
 * run past LOCK_TIME. The gains grow with the stored rebirth count, and the result is saved at the
 * end.
 */
#include "progression/level_up_manager.h"

#include <algorithm>
#include <cstdint>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "progression/level_up_effect.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori {
namespace {

std::int32_t StoredRebirthCount() { return PrefsDatabase::instance ? PrefsDatabase::instance->rebirth_count : 0; }

// A 32-bit figure plus a gain, stopping at `limit`.
std::int32_t AddUpTo(std::int32_t value, std::int64_t gain, std::int32_t limit) {
  // The sum is formed in 64 bits and cut to the limit before narrowing, so it cannot wrap.
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{value} + gain, limit));
}

}  // namespace

LevelUpManager::LevelUpManager() : levelup_object(kLevelUpEffect) {}

void LevelUpManager::Update() {
  time += engine::Time::DeltaTime();
  if (time > LOCK_TIME) lv_lock = false;
}

// Experience is not compared with the requirement here: the caller must raise this only when the
// level is complete. A call during the lock is dropped, not queued.
void LevelUpManager::LevelUp() {
  if (lv_lock) return;
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return;
  PlayerData& p = registry->player_data;
  // A level the table does not hold (only a damaged save has one) cannot be left.
  const std::int64_t* needed = registry->exp_dict.Find(p.level);
  if (needed == nullptr) return;

  time = 0.0f;
  lv_lock = true;
  if (AudioManager::instance) AudioManager::instance->PlayLevelupSound();
  const std::int64_t r = StoredRebirthCount();
  p.SetExp(p.exp - *needed);
  p.level = p.level + 1 >= PlayerData::MAX_LEVEL ? PlayerData::MAX_LEVEL : p.level + 1;
  // With three rebirths a level-up gives 4 + 3 = 7 points, 1 + 3 = 4 defence and 20 + 10 * 3 = 50
  // HP.
  p.remain_sp = AddUpTo(p.remain_sp, LEVELUP_SP + r, INT32_MAX);
  p.defense_power = AddUpTo(p.defense_power, 1 + r, PlayerData::MAX_INTEGER);
  p.total_hp = AddUpTo(p.total_hp, LEVELUP_HP + REBIRTH_HP * r, PlayerData::MAX_INTEGER);
  p.SetCurrentHP(p.total_hp);

  if (engine::GameObject* character = player.Get()) {
    scene().Instantiate(levelup_object, nullptr, character->position() + engine::Vec2{0.0f, EFFECT_HEIGHT});
  }
  if (p.level == FIRST_REVIEW_LEVEL || p.level == SECOND_REVIEW_LEVEL) {
    if (PopupUiManager::instance) PopupUiManager::instance->OpenReview();
  }
  if (GameManager::instance) GameManager::instance->SaveAllData();
}

}  // namespace dotori
