#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/record_fields.h"

namespace dotori {

// The three lines of one potential set: each 0 (no line) or an option code 1 to 17.
struct EquipPotentialAbilityData {
  std::array<std::int32_t, 3> option_index{0, 0, 0};

  bool operator==(const EquipPotentialAbilityData&) const = default;

  static constexpr std::string_view kRecordName = "EquipPotentialAbilityData";
  static constexpr auto Fields() {
    return std::make_tuple(MakeField("option_index", &EquipPotentialAbilityData::option_index));
  }
};

}  // namespace dotori
