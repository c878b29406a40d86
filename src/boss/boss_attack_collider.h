#pragma once

#include "platform/core/component.h"

namespace dotori {

// The boss's contact attack: a trigger area on the boss that hurts the character every physics
// step they overlap, by the mode's contact damage less the character's defence.
class BossAttackCollider : public engine::Component {
 public:
  void OnTriggerStay(engine::Collider2D& other) override;

  // The roll covers [d, integer part of d × 1.3).
  static int ContactRollCeiling(int d);
  // What a roll leaves after the defence, never less than 1.
  static int ContactDamage(int hit, int defense_power);
};

}  // namespace dotori
