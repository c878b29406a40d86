#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace dotori {

// Everything that hurts the character ends here: one second of invulnerability after a hit, the
// LUK dodge, the damage, the knock-back, the stun, auto-play's automatic revive and death.
// Receives "HitDamage" (int), "Stern" and "KnockbackDamage".
class PlayerHit : public engine::Component {
 public:
  using DamageHandler = engine::Event<bool, int, engine::Vec2>::Handler;
  using BlinkHandler = engine::Event<>::Handler;
  // (is_player, damage, position): every landed hit, and -1 for a dodge.
  static inline engine::Event<bool, int, engine::Vec2> ShowDamageFloating;
  // A hit landed and the character lives.
  static inline engine::Event<> Blink;

  static constexpr float HIT_TERM = 1.0f;
  // Hits this strong ignore the invulnerability.
  static constexpr int kUnstoppableDamage = 50000;
  static constexpr float kStunSeconds = 2.0f;
  static constexpr float kDeathPanelDelay = 3.0f;
  static constexpr int kMaxDodgePercent = 50;
  static constexpr int kAutoReviveSkill = 8;

  engine::ComponentRef<engine::Animator> m_anim;
  engine::ObjectRef m_model;
  engine::ComponentRef<engine::Rigidbody2D> m_rigid;
  float timer = 0.0f;
  float stern_time = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void HitDamage(int mob_damage);
  void Stern();
  void KnockbackDamage();
  void KnockbackPlayer(float knock_power);
  void InvokeDeathPanel();

  // The dodge chance in percent for a LUK total.
  static int DodgeChance(int sum_luk);

 private:
  void Die();
  void PlayDie();
  void EndKnockbackOnLanding();

  // A knock-back is a hop: its sideways push lasts until the character stands again. Walking
  // is by position and the body has no friction, so nothing else would ever stop the slide.
  bool knocked_back_ = false;
};

}  // namespace dotori
