#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/ordered_map.h"
#include "data/record_fields.h"

namespace dotori {

// A skill: catalog values and the player's progress in one record.
struct SkillData {
  std::int32_t code = 0;
  std::string name;
  std::string explain01;
  std::string explain02;
  std::int32_t max_level = 20;
  std::int32_t level = 0;
  std::int32_t default_price = 0;
  std::int32_t Increase_price = 0;
  std::int32_t value = 0;
  std::int32_t skill_power = 0;

  bool operator==(const SkillData&) const = default;

  static constexpr std::string_view kRecordName = "SkillData";
  static constexpr auto Fields() {
    return std::make_tuple(
        MakeField("code", &SkillData::code), MakeField("name", &SkillData::name),
        MakeField("explain01", &SkillData::explain01), MakeField("explain02", &SkillData::explain02),
        MakeField("max_level", &SkillData::max_level), MakeField("level", &SkillData::level),
        MakeField("default_price", &SkillData::default_price),
        MakeField("Increase_price", &SkillData::Increase_price), MakeField("value", &SkillData::value),
        MakeField("skill_power", &SkillData::skill_power));
  }
};

// Skills by code: the skill catalog and the player's progress in one map.
using SkillMap = OrderedMap<std::int32_t, SkillData>;

}  // namespace dotori
