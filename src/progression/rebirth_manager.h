#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// Rebirth: starting over at level 1 with everything taken off.
class RebirthManager : public engine::Component {
 public:
  using EquipChangeHandler = engine::Event<>::Handler;
  // A rebirth was done.
  static inline engine::Event<> EquipChange;
};

}  // namespace dotori
