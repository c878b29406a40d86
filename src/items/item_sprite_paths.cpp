/*
 * Builds the resource paths of item and equipment icons from their codes.
 */
#include "items/item_sprite_paths.h"

#include "data/data_manager.h"
#include "platform/core/zero_padded.h"

namespace dotori {

std::string ItemIconPath(std::int32_t code) { return "Images/Item/" + engine::ZeroPadded(code, 4); }

std::string EquipIconPath(const EquipData& equip) {
  const DataManager* registry = DataManager::instance.get();
  const std::string* type_name = registry != nullptr ? registry->equip_type_dict.Find(equip.type) : nullptr;
  // This is also the result while there is no data manager, not just for a type without a name.
  if (type_name == nullptr) return {};
  return "Images/Equip/" + *type_name + "/" + engine::ZeroPadded(equip.code, 4);
}

}  // namespace dotori
