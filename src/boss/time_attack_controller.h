#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "field/player_attack_collider.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {
class SpriteRenderer;
}

namespace dotori {

// The time attack's target: it never fights back, takes the character's hits at most once per
// hit term, and brings the next of its 80 stages at once when a stage's HP is gone. HP is held
// in 64 bits: the last stages hold more than the int range.
class TimeAttackController : public engine::Component {
 public:
  using MobHitData = PlayerAttackCollider::MobHitData;
  using DamageHandler = engine::Event<bool, int, engine::Vec2>::Handler;
  using HpGageHandler = engine::Event<std::int64_t, std::int64_t>::Handler;

  static constexpr std::size_t kStageCount = 80;
  static constexpr std::size_t kSkillEffectCount = 11;

  // (is_player, damage, position): every accepted hit, with is_player false.
  static inline engine::Event<bool, int, engine::Vec2> ShowDamageFloating;
  // (the stage's HP, what is left of it): after every accepted hit.
  static inline engine::Event<std::int64_t, std::int64_t> HpGage;

  float HIT_TERM = 0.5f;
  std::array<std::int64_t, kStageCount> boss_hp{};
  std::int64_t remain_hp = 0;
  int stage = 0;
  engine::ComponentRef<engine::SpriteRenderer> boss_sprite;
  std::array<std::string, kSkillEffectCount> skill_effect;
  engine::ObjectRef skill_effect_folder;
  float boss_hit_time = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Init();
  void HitDamage(const MobHitData& m_data);

  // The HP of each stage, stage 1 first.
  static const std::array<std::int64_t, kStageCount>& StageHp();

 private:
  bool ended_ = false;
};

}  // namespace dotori
