#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "field/player_attack_collider.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {
class Animator;
}

namespace dotori {

// The boss of a boss fight: it wanders along the floor, calls waves of minions and drops
// obstacles in its second phase, takes the character's hits at most once per hit term, and on
// death clears its mode's cool-down, opens the exit and pays the rewards. Its numbers depend on
// the boss mode GameManager::boss_index.
class BossController : public engine::Component {
 public:
  using MobHitData = PlayerAttackCollider::MobHitData;
  using DamageHandler = engine::Event<bool, int, engine::Vec2>::Handler;
  using BossItemDropHandler = engine::Event<engine::Vec2>::Handler;
  using HpGageHandler = engine::Event<int, int>::Handler;
  using MobGenHandler = engine::Event<engine::Vec2>::Handler;
  using GenObstacleHandler = engine::Event<int>::Handler;

  static constexpr int kModeCount = 5;
  static constexpr std::size_t kSkillEffectCount = 11;
  // The boss walks within ±kWalkEdge.
  static constexpr float kWalkEdge = 6.0f;
  // Below this share of its HP the boss of modes 1..4 is in phase 2.
  static constexpr float kPhaseTwoShare = 0.7f;
  // The minions' strength step per mode.
  static constexpr std::array<int, kModeCount> kMinionLevelIndex{2, 5, 7, 10, 13};

  // (is_player, damage, position): every accepted hit, with is_player false.
  static inline engine::Event<bool, int, engine::Vec2> ShowDamageFloating;
  // (drop position): once, when the boss dies.
  static inline engine::Event<engine::Vec2> BossItemDrop;
  // (total HP, remaining HP): after every accepted hit.
  static inline engine::Event<int, int> HpGage;
  // (position): a wave of three minions there.
  static inline engine::Event<engine::Vec2> MobGen;
  // (phase): one falling obstacle.
  static inline engine::Event<int> GenObstacle;

  // Class-wide: they outlive reloads, and Init refills them whenever a boss is created.
  static inline std::array<int, kModeCount> boss_hp{};
  static inline std::array<int, kModeCount> boss_damage{};
  static inline float boss_speed = 2.0f;
  static inline int remain_hp = 0;

  float HIT_TERM = 0.5f;
  int boss_phase = 1;
  std::array<std::string, kSkillEffectCount> skill_effect;
  engine::ObjectRef skill_effect_folder;
  int motion_index = 0;
  float motion_time = 3.0f;
  float time = 0.0f;
  float obs_time = 0.0f;
  float boss_hit_time = 0.0f;
  bool mob_gen_lock = false;
  bool obs_gen_lock = false;

  void Awake() override;
  void Start() override;
  void Init();
  void Update() override;
  void Stand();
  void LeftMove();
  void RightMove();
  void GenMob();
  void HitDamage(const MobHitData& m_data);

  // The running fight's mode, 0..4.
  static int Mode();
  // The phase for a remaining HP: 2 below 70 % of the mode's HP in modes 1..4, else 1.
  static int PhaseFor(int mode, int remaining);
  // A hit of `damage` raised by the player's boss-damage percentage, in single precision and
  // truncated.
  static int DamageTaken(int boss_damage_percent, int damage);

 private:
  void Die();
  void Walk(float direction);

  bool dead_ = false;
  engine::ComponentRef<engine::Animator> m_anim;
};

}  // namespace dotori
