#pragma once

#include <cstdint>

#include "data/skill_data.h"
#include "data/ordered_map.h"
#include "platform/core/component.h"

namespace dotori {

// Fills the registry's skill catalog, skill_data, when the component starts.
class SettingSkillData : public engine::Component {
 public:
  void Start() override;

  // Adds every entry in catalog order; an entry already present is a programming error.
  static void SetSkillData(SkillMap& skill_data);
};

}  // namespace dotori
