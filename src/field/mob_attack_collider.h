#pragma once

#include "data/mob_default_data.h"
#include "data/mob_level_data.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Animator;
}

namespace dotori {

// A mob's contact damage: while its attack area overlaps the character it sends the character
// "HitDamage" with an int every physics step; the character decides which of them land.
class MobAttackCollider : public engine::Component {
 public:
  engine::ComponentRef<engine::Animator> m_anim;
  engine::ObjectRef m_model;
  MobDefaultData m_default_data;
  // Its damage is the mob's contact damage, already scaled by the kind's damage rate.
  MobLevelData m_level_data;

  void Awake() override;
  void OnTriggerStay(engine::Collider2D& other) override;
};

}  // namespace dotori
