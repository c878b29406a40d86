#pragma once

#include <cstdint>
#include <string>

#include "data/equip_data.h"

namespace dotori {

// The three texts that describe a piece of equipment in the inventory and the enchant window, in
// the text widgets' rich-text markup.
class ShowEquipStatText {
 public:
  // The level line, then one line per stat above 0; the upgradable stats end with the part the
  // scrolls added, in cyan.
  static std::string GetEquipStatText(const EquipData& equip_data);
  // The three potential lines, or "잠재 설정 없음".
  static std::string GetEquipCubeStatText(const EquipData& equip_data);
  // The three additional potential lines at half value (rounded up), or "잠재 설정 없음".
  static std::string GetEquipAddCubeStatText(const EquipData& equip_data);

  // The colour span opened in front of a potential block, by grade; "" for any other number.
  static std::string GradeColorTag(std::int32_t grade);
};

}  // namespace dotori
