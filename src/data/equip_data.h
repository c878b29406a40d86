/*
 * Describes equipment as a plain value record and lists its fields by name for code that handles
 * records generically. One type serves both catalog entries and owned pieces; the three optional
 * sub-records tell them apart, and DeepCopy makes the second kind from the first. A new member has
 * to be added in two places, as a member and in Fields().
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "data/equip_potential_ability_data.h"
#include "data/equip_upgrade_option_data.h"
#include "data/record_fields.h"

namespace dotori {

// A piece of equipment: a catalog entry (no sub-records) or an owned piece (all three present).
// The stat fields of an owned piece already include what scroll enchanting added.
struct EquipData {
  std::int32_t code = 0;
  std::string name;
  std::string explain;
  bool is_equip = false;
  bool is_lock = false;
  // A key of DataManager's equip_type_dict, which names 0 to 4; type 1, for example, is "Weapon".
  std::int32_t type = 0;
  std::int32_t level = 0;
  // The three counts start in balance: upgrade_count 0 plus remain_count 10 equals total_count 10.
  std::int32_t total_count = 10;
  std::int32_t upgrade_count = 0;
  std::int32_t remain_count = 10;
  std::int64_t price = 0;
  std::int32_t drop_rate = 0;
  std::int32_t boss_drop_rate = 0;
  std::int32_t boss_grade = 0;
  std::int32_t stat_str = 0;
  std::int32_t stat_dex = 0;
  std::int32_t stat_luk = 0;
  std::int32_t all_stat = 0;
  std::int32_t offence_power = 0;
  std::int32_t defense_power = 0;
  std::int32_t boss_damage = 0;
  std::int32_t hp = 0;
  std::int32_t player_speed = 0;
  std::int32_t gold_per = 0;
  // Grades run from 0 to 3, the same range that indexes the amounts in CubeStatList and the names
  // in equip_potential_dict.
  std::int32_t potential_grade = 0;
  std::int32_t additional_potential_grade = 0;
  // Empty in a catalog entry, so test these three before reading through them.
  std::optional<EquipPotentialAbilityData> potential_data;
  std::optional<EquipPotentialAbilityData> additional_potential_data;
  std::optional<EquipUpgradeOptionData> upgrade_option_data;

  // A new piece with every plain field of this one and three new, empty sub-records. This
  // one's sub-records are not looked at: copy catalog entries, not owned pieces.
  EquipData DeepCopy() const;

  // Compares each member, flags and sub-records included, so two pieces that differ only in
  // is_lock are unequal. An empty optional never equals a filled one, which makes an owned piece
  // differ from its catalog entry even when the plain fields match.
  bool operator==(const EquipData&) const = default;

  static constexpr std::string_view kRecordName = "EquipData";
  // Each data member above has its entry here, and one left out would go unnoticed by the compiler
  // while code walking this tuple passes it by. The text name is independent of the member's own
  // name, so renaming a member in C++ does not change the string.
  static constexpr auto Fields() {
    return std::make_tuple(
        MakeField("code", &EquipData::code), MakeField("name", &EquipData::name),
        MakeField("explain", &EquipData::explain), MakeField("is_equip", &EquipData::is_equip),
        MakeField("is_lock", &EquipData::is_lock), MakeField("type", &EquipData::type),
        MakeField("level", &EquipData::level), MakeField("total_count", &EquipData::total_count),
        MakeField("upgrade_count", &EquipData::upgrade_count), MakeField("remain_count", &EquipData::remain_count),
        MakeField("price", &EquipData::price), MakeField("drop_rate", &EquipData::drop_rate),
        MakeField("boss_drop_rate", &EquipData::boss_drop_rate), MakeField("boss_grade", &EquipData::boss_grade),
        MakeField("stat_str", &EquipData::stat_str), MakeField("stat_dex", &EquipData::stat_dex),
        MakeField("stat_luk", &EquipData::stat_luk), MakeField("all_stat", &EquipData::all_stat),
        MakeField("offence_power", &EquipData::offence_power), MakeField("defense_power", &EquipData::defense_power),
        MakeField("boss_damage", &EquipData::boss_damage), MakeField("hp", &EquipData::hp),
        MakeField("player_speed", &EquipData::player_speed), MakeField("gold_per", &EquipData::gold_per),
        MakeField("potential_grade", &EquipData::potential_grade),
        MakeField("additional_potential_grade", &EquipData::additional_potential_grade),
        MakeField("potential_data", &EquipData::potential_data),
        MakeField("additional_potential_data", &EquipData::additional_potential_data),
        MakeField("upgrade_option_data", &EquipData::upgrade_option_data));
  }
};

}  // namespace dotori
