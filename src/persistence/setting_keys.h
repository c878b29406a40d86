#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace dotori {

// How a stored setting is kept in the store.
enum class SettingType { Int, Float, Text };

struct SettingKey {
  std::string_view key;
  SettingType type;
};

inline constexpr std::size_t kSettingCount = 26;

// The scalar settings in stored order; each field of PrefsDatabase has the name of its key.
inline constexpr std::array<SettingKey, kSettingCount> kSettingKeys{{
    {"first_login", SettingType::Int},
    {"exp_rate", SettingType::Float},
    {"gold_rate", SettingType::Float},
    {"drop_rate", SettingType::Float},
    {"mob_index", SettingType::Int},
    {"mob_level", SettingType::Int},
    {"equip_potion_code", SettingType::Int},
    {"buff_time01", SettingType::Float},
    {"buff_time02", SettingType::Float},
    {"buff_use01", SettingType::Int},
    {"buff_use02", SettingType::Int},
    {"bgm_sound", SettingType::Float},
    {"effect_sound", SettingType::Float},
    {"boss_wait_time", SettingType::Float},
    {"boss_wait_time2", SettingType::Float},
    {"boss_wait_time3", SettingType::Float},
    {"boss_wait_time4", SettingType::Float},
    {"boss_wait_time5", SettingType::Float},
    {"marget_time", SettingType::Float},
    {"time_attack_record", SettingType::Int},
    {"nickname", SettingType::Text},
    {"rebirth_count", SettingType::Int},
    {"use_skill01", SettingType::Int},
    {"use_skill02", SettingType::Int},
    {"use_skill03", SettingType::Int},
    {"update_reward_v35", SettingType::Int},
}};

// The keys of the four records, stored as Base64 text.
inline constexpr std::string_view kPlayerDataKey = "player_data";
inline constexpr std::string_view kInventoryDataKey = "inventory_data";
inline constexpr std::string_view kRecordDataKey = "record_data";
inline constexpr std::string_view kSkillDataKey = "skill_data";

}  // namespace dotori
