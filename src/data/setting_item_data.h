#pragma once

#include <cstdint>

#include "data/item_data.h"
#include "data/ordered_map.h"
#include "platform/core/component.h"

namespace dotori {

// Fills the registry's item catalog, item_dict, when the component starts.
class SettingItemData : public engine::Component {
 public:
  void Start() override;

  // Adds every entry in catalog order; an entry already present is a programming error.
  static void SetItemData(OrderedMap<std::int32_t, ItemData>& item_dict);
};

}  // namespace dotori
