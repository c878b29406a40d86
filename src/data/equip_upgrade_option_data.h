/*
 * Holds seven int32 totals, all starting at 0, as one saved record whose Fields() feeds the
 * generic walk in record_fields.h.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/record_fields.h"

namespace dotori {

// Running total of what scroll enchanting added to a piece, kept to show it apart.
struct EquipUpgradeOptionData {
  std::int32_t stat_str = 0;
  std::int32_t stat_dex = 0;
  std::int32_t stat_luk = 0;
  std::int32_t offence_power = 0;
  std::int32_t defense_power = 0;
  std::int32_t boss_damage = 0;
  std::int32_t hp = 0;

  // Compares all seven totals; a newly added member joins the comparison by itself.
  bool operator==(const EquipUpgradeOptionData&) const = default;

  static constexpr std::string_view kRecordName = "EquipUpgradeOptionData";
  // A new member must be listed here too, because ForEachField visits only this tuple. The tuple
  // order is the visiting order, so keep it equal to the declared order.
  static constexpr auto Fields() {
    return std::make_tuple(MakeField("stat_str", &EquipUpgradeOptionData::stat_str),
                           MakeField("stat_dex", &EquipUpgradeOptionData::stat_dex),
                           MakeField("stat_luk", &EquipUpgradeOptionData::stat_luk),
                           MakeField("offence_power", &EquipUpgradeOptionData::offence_power),
                           MakeField("defense_power", &EquipUpgradeOptionData::defense_power),
                           MakeField("boss_damage", &EquipUpgradeOptionData::boss_damage),
                           MakeField("hp", &EquipUpgradeOptionData::hp));
  }
};

}  // namespace dotori
