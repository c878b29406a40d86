#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/inventory_data.h"
#include "data/player_data.h"
#include "data/record_data.h"
#include "data/single_instance.h"
#include "data/skill_data.h"
#include "persistence/record_text_cache.h"
#include "persistence/setting_keys.h"
#include "platform/core/component.h"

namespace engine {
class KeyValueStore;
}

namespace dotori {

// The single holder of the scalar stored settings; it also writes and loads the four player
// records. Other code reads and writes the fields directly and keeps them with SaveAllData.
class PrefsDatabase : public engine::Component {
 public:
  // The latest one created; empty once it is destroyed.
  static inline SingleInstance<PrefsDatabase> instance;

  PrefsDatabase() = default;
  ~PrefsDatabase() override;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  void GameInit();
  std::int32_t LoadDataTypeInt(std::string_view key) const;
  float LoadDataTypeFloat(std::string_view key) const;
  std::string LoadDataTypeString(std::string_view key) const;
  void LoadPlayerData();
  void ApplyVersionUpdate(SkillMap tmp);
  void SaveAllData();
  void SavePrefData();
  void SaveSerialData();
  void ResetAllData();

  bool is_load = false;
  std::int32_t first_login = 0;
  float exp_rate = 1.0f;
  float gold_rate = 1.0f;
  float drop_rate = 1.0f;
  std::int32_t mob_index = 0;
  std::int32_t mob_level = 0;
  std::int32_t equip_potion_code = 0;
  float buff_time01 = 0.0f;
  float buff_time02 = 0.0f;
  std::int32_t buff_use01 = 0;
  std::int32_t buff_use02 = 0;
  float bgm_sound = 0.5f;
  float effect_sound = 0.7f;
  float boss_wait_time = 9999.0f;
  float boss_wait_time2 = 9999.0f;
  float boss_wait_time3 = 9999.0f;
  float boss_wait_time4 = 9999.0f;
  float boss_wait_time5 = 9999.0f;
  float marget_time = 0.0f;
  std::int32_t time_attack_record = 0;
  std::string nickname;
  std::int32_t rebirth_count = 0;
  std::int32_t use_skill01 = -1;
  std::int32_t use_skill02 = -1;
  std::int32_t use_skill03 = -1;
  std::int32_t update_reward_v35 = 0;
  std::array<std::string_view, kSettingCount> ikey_list = KeyList();

  // The stored records have replaced the registry's new ones in this load of the scene.
  bool records_loaded() const { return records_loaded_; }

 private:
  static constexpr std::array<std::string_view, kSettingCount> KeyList() {
    std::array<std::string_view, kSettingCount> keys{};
    for (std::size_t i = 0; i < kSettingCount; ++i) keys[i] = kSettingKeys[i].key;
    return keys;
  }

  engine::KeyValueStore& store() const;
  void EndBatch(engine::KeyValueStore& store, bool written);

  // The store said this is a returning player, so its records must not be written over
  // before they have been loaded.
  bool returning_player_ = false;
  bool records_loaded_ = false;
  bool save_failed_ = false;
  RecordTextCache<PlayerData> player_text_;
  RecordTextCache<InventoryData> inventory_text_;
  RecordTextCache<RecordData> record_text_;
  RecordTextCache<SkillMap> skill_text_;
};

}  // namespace dotori
