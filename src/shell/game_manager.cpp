/*
 * Restores the hunted monster kind and level from the stored settings when the scene wakes, builds
 * the table that turns a level index into a level, and counts play time into the records. The map
 * text is derived from that state, so it must be composed again after the state changes.
 */
#include "shell/game_manager.h"

#include <cstddef>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "platform/core/time.h"
#include "platform/input/device_services.h"
#include "platform/ui/label.h"

namespace dotori {

GameManager::~GameManager() { instance.Release(this); }

void GameManager::Awake() {
  instance.Replace(this);
  init();
}

void GameManager::OnDestroy() { instance.Release(this); }

void GameManager::init() {
  engine::DeviceServices::Current().KeepScreenAwake(true);
  if (PrefsDatabase::instance) {
    mob_index = PrefsDatabase::instance->mob_index;
    mob_level_index = PrefsDatabase::instance->mob_level;
  } else {
    // Without stored settings the run starts with kind 1 at index 0, which is level 1.
    mob_index = 1;
    mob_level_index = 0;
  }
  // Index 0 is level 1 and index i is level 10 * i, so 17 entries end at 160. The entries after
  // them stay 0, and max_level_size must not exceed kLevelListSize.
  level_list[0] = 1;
  for (int i = 1; i < max_level_size; ++i) level_list[static_cast<std::size_t>(i)] = 10 * i;
  Invoke([this] { CheckMapInfo(); }, 1.0f);
}

std::string GameManager::BossModeLabel(int index) {
  switch (index) {
    case 0: return "이지 모드";
    case 1: return "노말 모드";
    case 2: return "하드 모드";
    case 3: return "카오스 모드";
    case 4: return "설마 잡겠어 모드";
    default: return "";
  }
}

std::string GameManager::MapInfoText() const {
  // A boss run needs neither the catalog nor the level list, so it is settled first.
  if (boss_mode) return "SCV 보스\n(" + BossModeLabel(boss_index) + ")";
  std::string name;
  if (DataManager::instance) {
    if (const MobDefaultData* kind = DataManager::instance->mob_default_dict.Find(mob_index)) name = kind->name;
  }
  // A stored level index outside the list shows no level rather than reading past it.
  std::string level;
  // Index 3, for example, reads level 30 and ends the text with "(Lv.30)".
  if (mob_level_index >= 0 && mob_level_index < kLevelListSize) {
    level = std::to_string(level_list[static_cast<std::size_t>(mob_level_index)]);
  }
  return name + "\n(Lv." + level + ")";
}

void GameManager::CheckMapInfo() {
  map_mob_info = MapInfoText();
  if (engine::Label* label = map_info_text.Get()) label->SetText(map_mob_info);
}

void GameManager::Update() {
  play_time += engine::Time::DeltaTime();
  if (play_time >= kPlayMinute) {
    if (DataManager::instance) DataManager::instance->record_data.play_time += 1;
    // What the frame had beyond the minute is dropped.
    play_time = 0.0f;
  }
}

void GameManager::SaveAllData() {
  if (PrefsDatabase::instance) PrefsDatabase::instance->SaveAllData();
}

}  // namespace dotori
