/*
 * Carries a mob from its first hit to its reward. Awake scales the mob's own figures by its kind's
 * rates and subscribes to the hit message. HitDamage then filters the hits, takes the HP down and
 * announces the result through static events and a message to the HP bar. A killing hit goes on to
 * MobReward, which pays the experience directly into the player's data and leaves drops to the
 * listeners of ItemDrop and GoldDrop.
 */
#include "field/mob_hit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/data_manager.h"
#include "field/field_mob_data.h"
#include "field/field_names.h"
#include "field/hit_effect_templates.h"
#include "field/mob_numbers.h"
#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/animator.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

// Narrows a 64-bit result by stopping at the ends of the 32-bit range, where a plain cast would
// wrap to a wrong sign.
std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The stored settings the reward reads; without the settings holder, their first-launch values.
struct RewardSettings {
  float exp_rate = 1.0f;
  float gold_rate = 1.0f;
  std::int32_t time_attack_record = 0;
  std::int32_t rebirth_count = 0;
};

// Called for each reward, so a rate changed in the settings counts from the next kill on.
RewardSettings StoredRewardSettings() {
  RewardSettings s;
  if (const PrefsDatabase* prefs = PrefsDatabase::instance.get()) {
    s.exp_rate = prefs->exp_rate;
    s.gold_rate = prefs->gold_rate;
    s.time_attack_record = prefs->time_attack_record;
    s.rebirth_count = prefs->rebirth_count;
  }
  return s;
}

}  // namespace

void MobHit::Awake() {
  if (engine::GameObject* model = gameObject().FindChild(field_names::kModel)) {
    m_model = model->Ref();
    if (auto* anim = model->GetComponent<engine::Animator>()) m_anim = anim->RefAs(anim);
  }
  if (engine::GameObject* folder = scene().Find(field_names::kEffectFolder)) skill_effect_folder = folder->Ref();
  for (std::size_t i = 0; i < kSkillEffectCount; ++i) skill_effect[i] = HitEffectPath(static_cast<int>(i));
  m_default_data = FieldMobKind();
  m_level_data = FieldMobLevel();
  // The rates come from the kind's row, so both rows must be loaded before these lines. They scale
  // this mob's copy in place and may run only once per mob.
  m_level_data.reward_exp = mob_numbers::Scaled(m_level_data.reward_exp, m_default_data.exp_rate);
  m_level_data.reward_gold = mob_numbers::Scaled(m_level_data.reward_gold, m_default_data.gold_rate);
  m_level_data.damage = mob_numbers::Scaled(m_level_data.damage, m_default_data.damage_rate);
  m_level_data.total_hp = mob_numbers::Scaled(m_level_data.total_hp, m_default_data.hp_rate);
  // Taken after the scaling, so the mob starts with a full bar.
  m_level_data.remain_hp = m_level_data.total_hp;
  OnMessage<PlayerAttackCollider::MobHitData>(
      "HitDamage", [this](const PlayerAttackCollider::MobHitData& m_data) { HitDamage(m_data); });
}

// Measures the time since the mob appeared or last survived a hit. It starts at zero, so a new mob
// also refuses hits until it is as old as the attack's skill_term.
void MobHit::Update() { timer += engine::Time::DeltaTime(); }

void MobHit::HitDamage(const PlayerAttackCollider::MobHitData& m_data) {
  // The HP test matters because the body stays for kRemoveDelay seconds after death: without it a
  // late hit would kill the mob again and pay twice.
  if (timer < m_data.skill_term || m_level_data.remain_hp <= 0) return;
  const engine::Vec2 position = gameObject().position();
  // An attack type without an effect template shows none.
  if (m_data.is_first && m_data.type >= 0 && static_cast<std::size_t>(m_data.type) < kSkillEffectCount) {
    scene().Instantiate(skill_effect[static_cast<std::size_t>(m_data.type)], skill_effect_folder.Get(), position);
  }
  ShowDamageFloating.Raise(false, m_data.damage, position);
  // The subtraction is done in 64 bits before narrowing. The result may go below zero: 30 HP less
  // 50 damage leaves -20, so death is tested with <= 0 here and in the HP bar.
  m_level_data.remain_hp = ClampToInt32(std::int64_t{m_level_data.remain_hp} - m_data.damage);
  gameObject().SendMessage("ShowHpBar", m_level_data);
  if (m_level_data.remain_hp <= 0) {
    if (engine::Animator* anim = m_anim.Get()) anim->Play("Die");
    gameObject().SetTag("Untagged");
    gameObject().Remove(kRemoveDelay);
    // Raised in boss mode too, where the reward is skipped; the kill count below also goes up in
    // both modes.
    MobDie.Raise();
    if (!GameManager::boss_mode) MobReward();
    if (DataManager::instance) DataManager::instance->record_data.mob_kill_count += 1;
  } else {
    if (engine::Animator* anim = m_anim.Get()) anim->Play("Hit");
    // Restarts the wait for the next hit. A dead mob needs no restart, as its HP already turns
    // hits away.
    timer = 0.0f;
  }
}

// Without the data manager there is no player to pay, and no drops are raised either. The
// experience is added before the level test at the end, so this kill counts toward the level-up it
// may trigger.
void MobHit::MobReward() {
  if (!DataManager::instance) return;
  DataManager& registry = *DataManager::instance;
  PlayerData& player = registry.player_data;
  const RewardSettings stored = StoredRewardSettings();
  const std::int32_t x = m_level_data.reward_exp;
  const std::int32_t g = m_level_data.reward_gold;
  const engine::Vec2 position = gameObject().position();

  // With g of 100 and a rate of 1 the roll runs from 100 to 119. A roll of 110 with a gold bonus
  // of 50 percent then becomes a coin of 165.
  const std::int32_t r = engine::Random::Range(mob_numbers::GoldRollFloor(g, stored.gold_rate),
                                               mob_numbers::GoldRollCeiling(g, stored.gold_rate));
  const float m = mob_numbers::ExpMultiplier(player.my_dex, stored.exp_rate, stored.time_attack_record,
                                             stored.rebirth_count);
  // Beyond the cap every gain ends at the cap; bounding it first keeps the sums in range.
  const std::int64_t e = std::clamp(mob_numbers::ExpGain(m, x), -PlayerData::MAX_LONG, PlayerData::MAX_LONG);
  player.total_exp = ClampToInt32(std::min<std::int64_t>(std::int64_t{player.total_exp} + e, PlayerData::MAX_INTEGER));
  player.SetExp(player.exp + e);
  ItemDrop.Raise(position, m_default_data.drop_rate);
  GoldDrop.Raise(position, mob_numbers::GoldDropAmount(player.gold_percent, r));
  const std::int64_t* needed = registry.exp_dict.Find(player.level);
  // A level without a row in exp_dict raises nothing. LevelUp is raised at most once per kill,
  // however far the experience passes the requirement.
  if (needed != nullptr && player.exp >= *needed && player.level <= kLastLevelWithLevelUp) LevelUp.Raise();
}

}  // namespace dotori
