#pragma once

#include "platform/core/component.h"

namespace dotori {

// Recomputes the player's effective figures from invested points, level, skills, worn equipment
// and its potential lines, whenever one of them may have changed. The inventory's EquipChange
// is connected to SumAllStat by the items' builder: that subsystem sits above this one.
class CalculateStat : public engine::Component {
 public:
  CalculateStat();

  void SumAllStat();
};

}  // namespace dotori
