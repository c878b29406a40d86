#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// Sits on the detection zone in front of the character while auto-play runs: a mob inside it
// asks for the basic attack, or for a skill when any skill button holds one.
class AutoModeAttack : public engine::Component {
 public:
  using AutoPlayHandler = engine::Event<>::Handler;
  static inline engine::Event<> Attack;
  static inline engine::Event<> AutoSkill;

  void OnTriggerStay(engine::Collider2D& other) override;
};

}  // namespace dotori
