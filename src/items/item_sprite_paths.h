#pragma once

#include <cstdint>
#include <string>

#include "data/equip_data.h"

namespace dotori {

// An item's icon: "Images/Item/" + code in four digits.
std::string ItemIconPath(std::int32_t code);
// A piece's icon: "Images/Equip/" + its type name + "/" + code in four digits; "" when its type
// has no name (only a damaged save holds such a piece), which draws the placeholder.
std::string EquipIconPath(const EquipData& equip);

}  // namespace dotori
