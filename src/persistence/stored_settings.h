#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "persistence/prefs_database.h"

namespace dotori {

// How a stored setting is kept in the store; the order is that of SettingMember's alternatives.
enum class SettingType { Int, Float, Text };

using SettingMember =
    std::variant<std::int32_t PrefsDatabase::*, float PrefsDatabase::*, std::string PrefsDatabase::*>;
// A value of the setting's own type; a text is its literal.
using SettingValue = std::variant<std::int32_t, float, std::string_view>;
// The int values the game itself stores under a key; a stored value outside them is damage.
using IntValuesAllowed = bool (*)(std::int32_t);

namespace setting_values {

constexpr bool AnyInt(std::int32_t) { return true; }
// Monster kind codes 1 to 15.
constexpr bool MobKind(std::int32_t v) { return v >= 1 && v <= 15; }
// Monster strength steps 0 to 16.
constexpr bool MobLevel(std::int32_t v) { return v >= 0 && v <= 16; }
// None, or one of the potions 1 to 5.
constexpr bool PotionSlot(std::int32_t v) { return v >= 0 && v <= 5; }
// None yet, or a stage of the 80.
constexpr bool TimeAttackStage(std::int32_t v) { return v >= 0 && v <= 80; }
constexpr bool RebirthCount(std::int32_t v) { return v >= 0 && v <= 8; }
// Empty, or one of the active skills 9 to 15.
constexpr bool SkillSlot(std::int32_t v) { return v == -1 || (v >= 9 && v <= 15); }

}  // namespace setting_values

// One scalar setting: its key and the field of the same name, with the value loading uses when
// the key is missing, the value ResetAllData sets, and the value the holder has before loading.
struct StoredSetting {
  std::string_view key;
  SettingMember member;
  SettingValue missing;
  SettingValue reset;
  SettingValue fresh;
  IntValuesAllowed allowed = setting_values::AnyInt;

  constexpr SettingType type() const { return static_cast<SettingType>(member.index()); }
};

constexpr StoredSetting IntSetting(std::string_view key, std::int32_t PrefsDatabase::*member, std::int32_t missing,
                                   std::int32_t reset, std::int32_t fresh,
                                   IntValuesAllowed allowed = setting_values::AnyInt) {
  return {key, member, missing, reset, fresh, allowed};
}
constexpr StoredSetting FloatSetting(std::string_view key, float PrefsDatabase::*member, float missing, float reset,
                                     float fresh) {
  return {key, member, missing, reset, fresh};
}
constexpr StoredSetting TextSetting(std::string_view key, std::string PrefsDatabase::*member, std::string_view missing,
                                    std::string_view reset, std::string_view fresh) {
  return {key, member, missing, reset, fresh};
}

// The scalar settings in stored order: key, field, Missing, Reset, New.
inline constexpr std::array<StoredSetting, kSettingCount> kStoredSettings{{
    IntSetting("first_login", &PrefsDatabase::first_login, 0, 0, 0),
    FloatSetting("exp_rate", &PrefsDatabase::exp_rate, 1.0f, 1.0f, 1.0f),
    FloatSetting("gold_rate", &PrefsDatabase::gold_rate, 1.0f, 1.0f, 1.0f),
    FloatSetting("drop_rate", &PrefsDatabase::drop_rate, 1.0f, 1.0f, 1.0f),
    IntSetting("mob_index", &PrefsDatabase::mob_index, 1, 1, 0, setting_values::MobKind),
    IntSetting("mob_level", &PrefsDatabase::mob_level, 0, 0, 0, setting_values::MobLevel),
    IntSetting("equip_potion_code", &PrefsDatabase::equip_potion_code, 0, 0, 0, setting_values::PotionSlot),
    FloatSetting("buff_time01", &PrefsDatabase::buff_time01, 0.0f, 0.0f, 0.0f),
    FloatSetting("buff_time02", &PrefsDatabase::buff_time02, 0.0f, 0.0f, 0.0f),
    IntSetting("buff_use01", &PrefsDatabase::buff_use01, 0, 0, 0),
    IntSetting("buff_use02", &PrefsDatabase::buff_use02, 0, 0, 0),
    FloatSetting("bgm_sound", &PrefsDatabase::bgm_sound, 0.5f, 0.5f, 0.5f),
    FloatSetting("effect_sound", &PrefsDatabase::effect_sound, 0.7f, 0.7f, 0.7f),
    FloatSetting("boss_wait_time", &PrefsDatabase::boss_wait_time, 9999.0f, 9999.0f, 9999.0f),
    FloatSetting("boss_wait_time2", &PrefsDatabase::boss_wait_time2, 9999.0f, 9999.0f, 9999.0f),
    FloatSetting("boss_wait_time3", &PrefsDatabase::boss_wait_time3, 9999.0f, 9999.0f, 9999.0f),
    FloatSetting("boss_wait_time4", &PrefsDatabase::boss_wait_time4, 9999.0f, 9999.0f, 9999.0f),
    FloatSetting("boss_wait_time5", &PrefsDatabase::boss_wait_time5, 9999.0f, 9999.0f, 9999.0f),
    FloatSetting("marget_time", &PrefsDatabase::marget_time, 0.0f, 0.0f, 0.0f),
    IntSetting("time_attack_record", &PrefsDatabase::time_attack_record, 0, 0, 0, setting_values::TimeAttackStage),
    TextSetting("nickname", &PrefsDatabase::nickname, "닉네임00", "닉네임00", ""),
    IntSetting("rebirth_count", &PrefsDatabase::rebirth_count, 0, 0, 0, setting_values::RebirthCount),
    IntSetting("use_skill01", &PrefsDatabase::use_skill01, -1, -1, -1, setting_values::SkillSlot),
    IntSetting("use_skill02", &PrefsDatabase::use_skill02, -1, -1, -1, setting_values::SkillSlot),
    IntSetting("use_skill03", &PrefsDatabase::use_skill03, -1, -1, -1, setting_values::SkillSlot),
    IntSetting("update_reward_v35", &PrefsDatabase::update_reward_v35, 0, 0, 0),
}};

// The setting stored under `key`; null for a key that is not one of them.
constexpr const StoredSetting* FindStoredSetting(std::string_view key) {
  for (const StoredSetting& setting : kStoredSettings) {
    if (setting.key == key) return &setting;
  }
  return nullptr;
}

constexpr bool SettingValuesMatchTheirFields() {
  for (const StoredSetting& setting : kStoredSettings) {
    const std::size_t type = setting.member.index();
    if (setting.missing.index() != type || setting.reset.index() != type || setting.fresh.index() != type) return false;
    if (setting.type() != SettingType::Int && setting.allowed != setting_values::AnyInt) return false;
  }
  return true;
}
static_assert(SettingValuesMatchTheirFields());

constexpr bool SettingDefaultsAreAllowed() {
  for (const StoredSetting& setting : kStoredSettings) {
    if (setting.type() != SettingType::Int) continue;
    for (const SettingValue& value : {setting.missing, setting.reset}) {
      if (!setting.allowed(std::get<std::int32_t>(value))) return false;
    }
  }
  return true;
}
static_assert(SettingDefaultsAreAllowed());

}  // namespace dotori
