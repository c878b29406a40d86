#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// The three stat point buttons.
class InvestStatPoint : public engine::Component {
 public:
  using InvestStatHandler = engine::Event<>::Handler;
  // A stat point button was pressed.
  static inline engine::Event<> InvestStat;
};

}  // namespace dotori
