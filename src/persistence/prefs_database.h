#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/inventory_data.h"
#include "data/player_data.h"
#include "data/record_data.h"
#include "data/single_instance.h"
#include "data/skill_data.h"
#include "persistence/record_text_cache.h"
#include "platform/core/component.h"

namespace engine {
class KeyValueStore;
}

namespace dotori {

struct StoredSetting;

// The number of scalar settings; their table is in stored_settings.h.
inline constexpr std::size_t kSettingCount = 26;

// The single holder of the scalar stored settings; it also writes and loads the four player
// records. Other code reads and writes the fields directly and keeps them with SaveAllData.
class PrefsDatabase : public engine::Component {
 public:
  // The latest one created; empty once it is destroyed.
  static inline SingleInstance<PrefsDatabase> instance;

  // Every setting at its "New" value.
  PrefsDatabase();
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
  // The settings in stored order; their values before loading come from the settings table.
  std::int32_t first_login{};
  float exp_rate{};
  float gold_rate{};
  float drop_rate{};
  std::int32_t mob_index{};
  std::int32_t mob_level{};
  std::int32_t equip_potion_code{};
  float buff_time01{};
  float buff_time02{};
  std::int32_t buff_use01{};
  std::int32_t buff_use02{};
  float bgm_sound{};
  float effect_sound{};
  float boss_wait_time{};
  float boss_wait_time2{};
  float boss_wait_time3{};
  float boss_wait_time4{};
  float boss_wait_time5{};
  float marget_time{};
  std::int32_t time_attack_record{};
  std::string nickname;
  std::int32_t rebirth_count{};
  std::int32_t use_skill01{};
  std::int32_t use_skill02{};
  std::int32_t use_skill03{};
  std::int32_t update_reward_v35{};
  std::array<std::string_view, kSettingCount> ikey_list{};

  // The store holds a returning player's save: first_login is set, or records are stored (a
  // first launch never gives its kit over them).
  bool returning_player() const { return returning_player_; }

  // The stored records have replaced the registry's new ones in this load of the scene.
  bool records_loaded() const { return records_loaded_; }

 private:
  engine::KeyValueStore& store() const;
  // Reads one setting into its field; a stored value the game could not have written is added
  // to `damage` and the field takes its "Missing" value.
  void LoadSetting(const StoredSetting& setting, std::vector<std::string>& damage);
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
