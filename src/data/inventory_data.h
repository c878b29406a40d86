/*
 * Groups the owned pieces and items with four positions into equip_list, all as one saved record;
 * a position names a place in the list, not a piece.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/equip_data.h"
#include "data/item_data.h"
#include "data/ordered_map.h"
#include "data/record_fields.h"

namespace dotori {

// What the player owns and wears. A worn index is -1 or a valid index of equip_list.
struct InventoryData {
  // Erasing or moving an element shifts what the worn indexes refer to: after element 2 is erased,
  // a worn index of 5 must become 4.
  std::vector<EquipData> equip_list;
  OrderedMap<std::int32_t, ItemData> item_dict;
  std::int32_t equip_weapon_index = -1;
  std::int32_t equip_head_index = -1;
  std::int32_t equip_shield_index = -1;
  std::int32_t equip_ring_index = -1;

  // Order counts: the same items added to item_dict in another order compare unequal.
  bool operator==(const InventoryData&) const = default;

  static constexpr std::string_view kRecordName = "InventoryData";
  static constexpr auto Fields() {
    return std::make_tuple(MakeField("equip_list", &InventoryData::equip_list),
                           MakeField("item_dict", &InventoryData::item_dict),
                           MakeField("equip_weapon_index", &InventoryData::equip_weapon_index),
                           MakeField("equip_head_index", &InventoryData::equip_head_index),
                           MakeField("equip_shield_index", &InventoryData::equip_shield_index),
                           MakeField("equip_ring_index", &InventoryData::equip_ring_index));
  }
};

}  // namespace dotori
