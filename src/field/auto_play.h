#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// Auto-play's movement signals. The character controller listens to them while it is enabled;
// the patrol that raises them belongs to auto-play itself.
class AutoPlay : public engine::Component {
 public:
  using AutoPlayHandler = engine::Event<>::Handler;
  static inline engine::Event<> LeftMove;
  static inline engine::Event<> RightMove;
  static inline engine::Event<> Jump;
  static inline engine::Event<> DownJump;
};

}  // namespace dotori
