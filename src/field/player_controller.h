#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/input/actions.h"

namespace engine {
class Animator;
class CapsuleCollider2D;
class Image;
class Rigidbody2D;
}  // namespace engine

namespace dotori {

// Turns the player's actions (the on-screen stick and buttons, keys, the pad) and auto-play's
// signals into walking, jumping, dropping through platforms, sitting, the basic attack and the
// three skill buttons, which share one cool-down. The stick is the action layer's move axis.
class PlayerController : public engine::Component {
 public:
  static constexpr float DEFAULT_SPEED = 2.0f;
  static constexpr float SKILL_TERM = 3.0f;
  static constexpr std::size_t kSkillGageCount = 4;
  static constexpr std::size_t kSkillCount = 7;

  bool is_sit = false;
  bool is_run = false;
  bool is_ground = false;
  bool is_downjump_groundcheck = false;
  engine::ComponentRef<engine::Rigidbody2D> m_rigidbody;
  float cool_time = 0.0f;
  engine::ComponentRef<engine::CapsuleCollider2D> m_body_collider;
  engine::ComponentRef<engine::Animator> m_anim;
  engine::ObjectRef m_model;
  float move_speed = 2.0f;
  float jump_power = 12.0f;
  std::array<engine::ComponentRef<engine::Image>, kSkillGageCount> skill_gage;
  bool is_prev_default_attack = false;
  std::array<int, kSkillCount> skill_cost{5, 10, 15, 10, 15, 20, 30};

  void Awake() override;
  void Update() override;

  void Move(int auto_move);
  void LeftMove();
  void RightMove();
  void Sit(int auto_mode);
  void Jump();
  void DownJump();
  void AutoDownJump();
  void Attack();
  void Skill(int index);
  void AutoSkill();
  void Filp(int is_left);
  // The routine DownJump starts: the body collider comes back 0.3 seconds later.
  engine::RoutineStep GroundCapsulleColliderTimmerFuc();

  // The model plays "Attack" or one of "Skill01".."Skill07".
  bool IsAttacking() const;
  // The skill code on button `index` (0..2), -1 for an empty button.
  static int SkillCodeOf(int index);

 private:
  void SetAnimBool(const char* name, bool value);
  void PlayState(const char* state);
  void ReadActions();
  // The on-screen attack and skill buttons act at once, even while dead or stunned, as buttons
  // bound to the operations would; the jump button acts as the Space key does.
  void OnScreenAction(engine::Action action);
};

}  // namespace dotori
