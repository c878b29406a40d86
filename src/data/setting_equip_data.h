#pragma once

#include <cstdint>

#include "data/equip_data.h"
#include "data/ordered_map.h"
#include "platform/core/component.h"

namespace dotori {

// Fills the registry's equipment catalog, equip_dict, when the component starts.
class SettingEquipData : public engine::Component {
 public:
  void Start() override;

  // Adds every entry in catalog order; an entry already present is a programming error.
  static void SetEquipData(OrderedMap<std::int32_t, EquipData>& equip_dict);
};

}  // namespace dotori
