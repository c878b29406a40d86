#pragma once

#include <cstdint>

#include "data/ordered_map.h"
#include "platform/core/component.h"

namespace dotori {

// Fills the registry's experience table, exp_dict (experience needed to leave each level),
// when the component starts.
class SettingExpData : public engine::Component {
 public:
  void Start() override;

  // Adds every entry in catalog order; an entry already present is a programming error.
  static void SetExpData(OrderedMap<std::int32_t, std::int64_t>& exp_dict);
};

}  // namespace dotori
