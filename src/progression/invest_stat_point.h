#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// The three "+" buttons that spend stat points on STR (1), DEX (2) and LUK (3).
class InvestStatPoint : public engine::Component {
 public:
  using InvestStatHandler = engine::Event<>::Handler;
  // A stat point button was pressed with points to spend.
  static inline engine::Event<> InvestStat;

  // The most points one stat can take.
  static constexpr int MAX_STAT = 1000;

  void ClickStatUp(int index);
};

}  // namespace dotori
