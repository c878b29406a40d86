#include "items/item_sprite_paths.h"

#include "data/data_manager.h"

namespace dotori {

std::string FourDigitCode(std::int32_t code) {
  // The sign comes before the padding, as .NET writes it: -5 → "-0005".
  const std::int64_t wide = code;
  std::string digits = std::to_string(wide < 0 ? -wide : wide);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return wide < 0 ? "-" + digits : digits;
}

std::string ItemIconPath(std::int32_t code) { return "Images/Item/" + FourDigitCode(code); }

std::string EquipIconPath(const EquipData& equip) {
  const DataManager* registry = DataManager::instance.get();
  const std::string* type_name = registry != nullptr ? registry->equip_type_dict.Find(equip.type) : nullptr;
  if (type_name == nullptr) return {};
  return "Images/Equip/" + *type_name + "/" + FourDigitCode(equip.code);
}

}  // namespace dotori
