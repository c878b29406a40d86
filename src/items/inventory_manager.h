#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// The inventory window.
class InventoryManager : public engine::Component {
 public:
  using EquipChangeHandler = engine::Event<>::Handler;
  // Equipment was worn or taken off, or the enchant window was closed.
  static inline engine::Event<> EquipChange;
};

}  // namespace dotori
