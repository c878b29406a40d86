#pragma once

#include <cstdint>

#include "data/mob_default_data.h"
#include "data/ordered_map.h"
#include "platform/core/component.h"

namespace dotori {

// Fills the registry's mob kinds, mob_default_dict, when the component starts.
class SettingMobDefaultData : public engine::Component {
 public:
  void Start() override;

  // Adds every entry in catalog order; an entry already present is a programming error.
  static void SetMobDefaultData(OrderedMap<std::int32_t, MobDefaultData>& mob_default_dict);
};

}  // namespace dotori
