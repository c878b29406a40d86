#pragma once

#include "data/mob_default_data.h"
#include "data/mob_level_data.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Animator;
class Rigidbody2D;
}

namespace dotori {

// A mob's walking: it stands for two seconds, then walks back and forth between the turning
// lines, and stands still while any animation other than "Run" plays (a hit, its death).
class MobController : public engine::Component {
 public:
  static constexpr float MIN_POS = -9.0f;
  static constexpr float MAX_POS = 9.0f;
  // Seconds a new mob stands before it starts walking.
  static constexpr float kStartDelay = 2.0f;

  engine::ComponentRef<engine::Animator> m_anim;
  engine::ObjectRef m_model;
  float target_pos_x = MIN_POS;
  bool is_move = false;
  MobDefaultData m_default_data;
  MobLevelData m_level_data;

  void Awake() override;
  void Update() override;

  void StartMove();
  void Move();

 private:
  void StopSideways();

  // The walk is handed to the body as a velocity for the next physics step.
  engine::ComponentRef<engine::Rigidbody2D> m_body;
};

}  // namespace dotori
