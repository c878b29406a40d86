#pragma once

#include <cstdint>
#include <vector>

#include "data/mob_level_data.h"
#include "data/ordered_map.h"
#include "platform/core/component.h"

namespace dotori {

// Fills the registry's mob strength steps, mob_level_list, when the component starts.
class SettingMobLevelData : public engine::Component {
 public:
  void Start() override;

  // Appends the steps in list order; the list index is the step the map selection stores.
  static void SetMobLevelData(std::vector<MobLevelData>& mob_level_list);
};

}  // namespace dotori
