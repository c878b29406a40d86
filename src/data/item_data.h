#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/record_fields.h"
#include "data/shared_int_array.h"

namespace dotori {

// A stackable item: a catalog entry (count 1) or an owned stack.
struct ItemData {
  std::int32_t code = 0;
  std::string name;
  std::string explain;
  std::int32_t type = 0;
  std::int64_t price = 0;
  bool is_sale = true;
  std::int32_t drop_rate = 0;
  std::int32_t boss_drop_rate = 0;
  std::int32_t boss_grade = 0;
  std::int32_t count = 1;
  std::int32_t rate = 0;
  std::int32_t equip_type = 0;
  // Scroll effects; a copy shares them with its source, and they are read-only.
  SharedIntArray3 stat_type;
  SharedIntArray3 stat_value;
  std::int32_t recovery_hp = 0;

  // A new item with every field of this one, `count` included; the two effect arrays are shared.
  ItemData DeepCopy() const { return *this; }

  bool operator==(const ItemData&) const = default;

  static constexpr std::string_view kRecordName = "ItemData";
  static constexpr auto Fields() {
    return std::make_tuple(
        MakeField("code", &ItemData::code), MakeField("name", &ItemData::name),
        MakeField("explain", &ItemData::explain), MakeField("type", &ItemData::type),
        MakeField("price", &ItemData::price), MakeField("is_sale", &ItemData::is_sale),
        MakeField("drop_rate", &ItemData::drop_rate), MakeField("boss_drop_rate", &ItemData::boss_drop_rate),
        MakeField("boss_grade", &ItemData::boss_grade), MakeField("count", &ItemData::count),
        MakeField("rate", &ItemData::rate), MakeField("equip_type", &ItemData::equip_type),
        MakeField("stat_type", &ItemData::stat_type), MakeField("stat_value", &ItemData::stat_value),
        MakeField("recovery_hp", &ItemData::recovery_hp));
  }
};

}  // namespace dotori
