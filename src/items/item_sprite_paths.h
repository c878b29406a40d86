#pragma once

#include <cstdint>
#include <string>

#include "data/equip_data.h"

namespace dotori {

// A code as at least four digits, zero-padded ("{0:D4}": 4 → "0004", 5046 → "5046").
std::string FourDigitCode(std::int32_t code);
// An item's icon: "Images/Item/" + code in four digits.
std::string ItemIconPath(std::int32_t code);
// A piece's icon: "Images/Equip/" + its type name + "/" + code in four digits; "" when its type
// has no name (only a damaged save holds such a piece), which draws the placeholder.
std::string EquipIconPath(const EquipData& equip);

}  // namespace dotori
