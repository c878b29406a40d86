#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "data/mob_default_data.h"
#include "data/mob_level_data.h"
#include "field/player_attack_collider.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {
class Animator;
}

namespace dotori {

// A mob's side of a hit: it takes the character's hit records ("HitDamage" with a MobHitData)
// at most once per hit term, spends its HP, shows the effect, the number and its HP bar, and
// when the HP is gone it dies and pays the kill's experience and gold.
class MobHit : public engine::Component {
 public:
  using DamageHandler = engine::Event<bool, int, engine::Vec2>::Handler;
  using MobDieHandler = engine::Event<>::Handler;
  using ItemDropHandler = engine::Event<engine::Vec2, float>::Handler;
  using GoldDropHandler = engine::Event<engine::Vec2, int>::Handler;
  using LevelUpHandler = engine::Event<>::Handler;

  // (is_player, damage, position): every accepted hit, with is_player false.
  static inline engine::Event<bool, int, engine::Vec2> ShowDamageFloating;
  // A mob has died.
  static inline engine::Event<> MobDie;
  // (position, the kind's drop rate): a kill on the field rolls its drops here.
  static inline engine::Event<engine::Vec2, float> ItemDrop;
  // (position, gold): a kill on the field leaves a coin of this value.
  static inline engine::Event<engine::Vec2, int> GoldDrop;
  // The experience has reached the current level's requirement.
  static inline engine::Event<> LevelUp;

  static constexpr std::size_t kSkillEffectCount = 11;
  // Seconds the death plays before the mob is removed.
  static constexpr float kRemoveDelay = 3.0f;
  static constexpr int kLastLevelWithLevelUp = 199;

  engine::ComponentRef<engine::Animator> m_anim;
  engine::ObjectRef m_model;
  // The hit effect templates by attack type ("Effect/skill_effect00".."10").
  std::array<std::string, kSkillEffectCount> skill_effect;
  engine::ObjectRef skill_effect_folder;
  MobDefaultData m_default_data;
  // The mob's own copy, scaled by the kind's rates; remain_hp is its HP.
  MobLevelData m_level_data;
  float timer = 0.0f;

  void Awake() override;
  void Update() override;

  void HitDamage(const PlayerAttackCollider::MobHitData& m_data);
  void MobReward();
};

}  // namespace dotori
