#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// Auto-play's attack signals, raised while a mob is in front of the character.
class AutoModeAttack : public engine::Component {
 public:
  using AutoPlayHandler = engine::Event<>::Handler;
  static inline engine::Event<> Attack;
  static inline engine::Event<> AutoSkill;
};

}  // namespace dotori
