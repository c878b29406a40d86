/*
 * Ties stored settings to the fields that hold them by position, and checks at compile time that
 * the field types agree with the key table. Adding or moving a setting means changing this list
 * and the key table together, along with kSettingCount when the number changes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "persistence/prefs_database.h"
#include "persistence/setting_keys.h"

namespace dotori {

// The field of PrefsDatabase behind each stored setting, in stored order.
using ScalarMember = std::variant<std::int32_t PrefsDatabase::*, float PrefsDatabase::*, std::string PrefsDatabase::*>;

// The check below compares types, not names: swapping buff_time01 and buff_time02 would still
// compile, yet pair each with the other's key.
inline constexpr std::array<ScalarMember, kSettingCount> kScalarMembers{
    &PrefsDatabase::first_login,     &PrefsDatabase::exp_rate,           &PrefsDatabase::gold_rate,
    &PrefsDatabase::drop_rate,       &PrefsDatabase::mob_index,          &PrefsDatabase::mob_level,
    &PrefsDatabase::equip_potion_code, &PrefsDatabase::buff_time01,      &PrefsDatabase::buff_time02,
    &PrefsDatabase::buff_use01,      &PrefsDatabase::buff_use02,         &PrefsDatabase::bgm_sound,
    &PrefsDatabase::effect_sound,    &PrefsDatabase::boss_wait_time,     &PrefsDatabase::boss_wait_time2,
    &PrefsDatabase::boss_wait_time3, &PrefsDatabase::boss_wait_time4,    &PrefsDatabase::boss_wait_time5,
    &PrefsDatabase::marget_time,     &PrefsDatabase::time_attack_record, &PrefsDatabase::nickname,
    &PrefsDatabase::rebirth_count,   &PrefsDatabase::use_skill01,        &PrefsDatabase::use_skill02,
    &PrefsDatabase::use_skill03,     &PrefsDatabase::update_reward_v35,
};

// The fields follow the key table's types: Int, Float, Text are the variant's alternatives.
constexpr bool ScalarTypesMatchKeys() {
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    // For exp_rate, a float at position 1, index() is 1, so the key at position 1 must have the
    // type whose value is 1.
    if (kScalarMembers[i].index() != static_cast<std::size_t>(kSettingKeys[i].type)) return false;
  }
  return true;
}
static_assert(ScalarTypesMatchKeys());

}  // namespace dotori
