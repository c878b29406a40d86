#pragma once

#include "field/player_attack_collider.h"
#include "platform/core/component.h"

namespace dotori {

// The area of a lingering skill: it ticks a plain roll, without the skill bonus and without a
// hit effect, into one mob every `_skill_term` seconds while it is shown.
class ContinuousSkill : public engine::Component {
 public:
  int attack_type = 0;
  PlayerAttackCollider::MobHitData m_data;
  float _skill_term = 0.2f;
  float time = 0.0f;

  void Update() override;
  void OnTriggerStay(engine::Collider2D& other) override;
};

}  // namespace dotori
