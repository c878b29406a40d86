/*
 * Turns the hits sent to the time-attack target into lost HP and new stages. Awake subscribes to
 * the "HitDamage" message, and HitDamage drops a hit that comes too soon, or else applies it,
 * raises the two events and moves on when the HP is used up. Update keeps the time since the last
 * accepted hit, which that test reads. Start has to run before the first hit, since it fills the
 * HP table and the starting HP.
 */
#include "boss/time_attack_controller.h"

#include <algorithm>

#include "boss/boss_controller.h"
#include "boss/time_attack_end.h"
#include "data/data_manager.h"
#include "field/field_names.h"
#include "field/hit_effect_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "shell/game_manager.h"

namespace dotori {

// The table is built once, on the first call, and shared afterwards. It needs exactly kStageCount
// entries: a shorter list would still compile and leave the last stages at 0 HP. The values from
// 2'300'000'000 on no longer fit in 32 signed bits.
const std::array<std::int64_t, TimeAttackController::kStageCount>& TimeAttackController::StageHp() {
  static const std::array<std::int64_t, kStageCount> hp{
      300,           500,           1'000,         1'500,         2'000,         3'000,         4'000,
      6'000,         8'000,         12'000,        16'000,        20'000,        30'000,        40'000,
      50'000,        60'000,        80'000,        100'000,       150'000,       200'000,       250'000,
      350'000,       450'000,       600'000,       800'000,       1'000'000,     1'400'000,     1'800'000,
      2'200'000,     2'800'000,     3'400'000,     4'000'000,     5'000'000,     6'000'000,     7'000'000,
      8'000'000,     9'000'000,     10'000'000,    12'000'000,    14'000'000,    17'000'000,    20'000'000,
      25'000'000,    30'000'000,    35'000'000,    40'000'000,    45'000'000,    50'000'000,    60'000'000,
      70'000'000,    80'000'000,    90'000'000,    100'000'000,   120'000'000,   140'000'000,   170'000'000,
      200'000'000,   230'000'000,   260'000'000,   300'000'000,   350'000'000,   400'000'000,   460'000'000,
      530'000'000,   610'000'000,   700'000'000,   800'000'000,   900'000'000,   1'000'000'000, 1'200'000'000,
      1'400'000'000, 1'600'000'000, 1'800'000'000, 2'000'000'000, 2'300'000'000, 2'600'000'000, 2'900'000'000,
      3'200'000'000, 3'600'000'000, 4'000'000'000};
  return hp;
}

void TimeAttackController::Awake() {
  OnMessage<MobHitData>("HitDamage", [this](const MobHitData& m_data) { HitDamage(m_data); });
}

void TimeAttackController::Start() {
  Init();
  if (engine::GameObject* folder = scene().Find(field_names::kEffectFolder)) skill_effect_folder = folder->Ref();
  // The index is the attack type, so HitDamage can look up the path directly with m_data.type.
  for (std::size_t i = 0; i < kSkillEffectCount; ++i) skill_effect[i] = HitEffectPath(static_cast<int>(i));
  remain_hp = boss_hp[0];
  if (auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
    boss_sprite = sprite->RefAs(sprite);
}

void TimeAttackController::Init() { boss_hp = StageHp(); }

// The timer also starts at zero, so even the first hit has to wait for its term to pass.
void TimeAttackController::Update() { boss_hit_time += engine::Time::DeltaTime(); }

void TimeAttackController::HitDamage(const MobHitData& m_data) {
  // Hits landing in the frame that ended the run, before the field reloads, count for nothing.
  if (ended_) return;
  HIT_TERM = m_data.skill_term;
  // With a term of 0.5, a hit 0.3 seconds after the last accepted one is dropped: no effect, no
  // event, and the timer keeps running.
  if (boss_hit_time < m_data.skill_term) return;
  const engine::Vec2 position = gameObject().position();
  // An attack type without an effect template shows none.
  if (m_data.is_first && m_data.type >= 0 && static_cast<std::size_t>(m_data.type) < kSkillEffectCount) {
    scene().Instantiate(skill_effect[static_cast<std::size_t>(m_data.type)], skill_effect_folder.Get(), position);
  }
  // Without a DataManager the hit still counts, with a boss damage bonus of 0.
  const int percent = DataManager::instance ? DataManager::instance->player_data.GetBossDamage() : 0;
  const int damage = BossController::DamageTaken(percent, m_data.damage);
  ShowDamageFloating.Raise(false, damage, position);
  remain_hp -= damage;
  // Raised before the stage changes, so both numbers belong to the same stage. The second can be
  // negative: 350 damage on a full 300 HP stage sends 300 and -50.
  HpGage.Raise(boss_hp[static_cast<std::size_t>(stage)], remain_hp);
  boss_hit_time = 0.0f;
  if (remain_hp <= 0) {
    if (static_cast<std::size_t>(stage) == kStageCount - 1) {
      ended_ = true;
      EndTimeAttack(scene());
    } else {
      // The manager's count feeds the round label and the record, while the local stage indexes
      // boss_hp, so the two have to step together.
      if (GameManager::instance) GameManager::instance->time_attack_stage += 1;
      stage += 1;
      // Surplus damage is not carried over: however far below zero the 300 HP stage went, the next
      // one starts at its full 500.
      remain_hp = boss_hp[static_cast<std::size_t>(stage)];
    }
  }
  if (GameManager::instance) GameManager::instance->SaveAllData();
}

}  // namespace dotori
