/*
 * Drives the boss fight frame by frame: timers in Update pick a motion, call for minion waves and
 * obstacles through class-wide events, and the phase is recomputed from the remaining HP. Hits
 * come in as a HitDamage message, pass a time gate, lower remain_hp and either play the hit
 * animation or end in Die. Start must fill the HP and damage tables through Init before Update or
 * HitDamage uses them, as Update divides by the mode's total. The tables, the speed and remain_hp
 * are static, so there is one set for the whole class.
 */
#include "boss/boss_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "boss/boss_cool_down.h"
#include "boss/boss_names.h"
#include "data/data_manager.h"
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
#include "shell/popup_ui_manager.h"

namespace dotori {

int BossController::Mode() {
  // Only the boss window sets the mode, always to 0..4; a boss made without one fights as mode 0.
  return std::clamp(GameManager::boss_index, 0, kModeCount - 1);
}

// Mode 1 has 80000 HP and a threshold of 56000: at 56000 left the phase is still 1, at 55999 it is
// 2.
int BossController::PhaseFor(int mode, int remaining) {
  if (mode == 0) return 1;
  const float threshold = static_cast<float>(boss_hp[static_cast<std::size_t>(mode)]) * kPhaseTwoShare;
  return threshold > static_cast<float>(remaining) ? 2 : 1;
}

// A bonus of 25 percent turns 1000 into 0.25 × 1000 + 1000 = 1250.
int BossController::DamageTaken(int boss_damage_percent, int damage) {
  const float d = static_cast<float>(damage);
  return mob_numbers::TruncateToInt32(static_cast<float>(boss_damage_percent) / 100.0f * d + d);
}

void BossController::Awake() {
  if (engine::GameObject* model = gameObject().FindChild(field_names::kModel)) {
    if (auto* anim = model->GetComponent<engine::Animator>()) m_anim = anim->RefAs(anim);
  }
  OnMessage<MobHitData>("HitDamage", [this](const MobHitData& m_data) { HitDamage(m_data); });
}

void BossController::Start() {
  motion_time = static_cast<float>(engine::Random::Range(2, 6));
  if (engine::GameObject* folder = scene().Find(field_names::kEffectFolder)) skill_effect_folder = folder->Ref();
  for (std::size_t i = 0; i < kSkillEffectCount; ++i) skill_effect[i] = HitEffectPath(static_cast<int>(i));
  Init();
}

void BossController::Init() {
  boss_hp = {3000, 80000, 1200000, 27000000, 1500000000};
  boss_damage = {200, 800, 4000, 25000, 130000};
  remain_hp = boss_hp[static_cast<std::size_t>(Mode())];
  boss_speed = static_cast<float>(Mode() + 1);
}

void BossController::Update() {
  const float dt = engine::Time::DeltaTime();
  boss_hit_time += dt;
  time += dt;
  obs_time += dt;

  if (motion_index == 2) {
    RightMove();
  } else if (motion_index == 1) {
    LeftMove();
  } else if (boss_phase == 2 && !mob_gen_lock) {
    GenMob();
  }

  // A motion lasts 0 to 3 whole seconds, halved when standing (index 0); a draw of 0 is replaced
  // on the next frame. Clearing mob_gen_lock here allows one new wave, which comes when the boss
  // stands in phase 2.
  if (motion_time <= time) {
    mob_gen_lock = false;
    motion_time = static_cast<float>(engine::Random::Range(0, 4));
    time = 0.0f;
    motion_index = engine::Random::Range(0, 3);
    if (motion_index == 0) motion_time /= 2.0f;
    if (engine::Animator* anim = m_anim.Get()) anim->SetBool("is_run", motion_index != 0);
  }

  const int mode = Mode();
  // The lock spaces the obstacles: it is released below once obs_time passes the HP share plus
  // 0.2, so they come about 1.2 seconds apart at full HP and 0.7 at half.
  if (mode >= 2 && !obs_gen_lock) {
    obs_gen_lock = true;
    GenObstacle.Raise(boss_phase);
  }

  boss_phase = PhaseFor(mode, remain_hp);

  const float share = static_cast<float>(remain_hp) / static_cast<float>(boss_hp[static_cast<std::size_t>(mode)]);
  if (obs_time > share + 0.2f) {
    obs_time = 0.0f;
    obs_gen_lock = false;
  }
}

void BossController::Stand() {}

void BossController::Walk(float direction) {
  const engine::Vec2 at = gameObject().position();
  // Testing before the step stops both movement and turning at the edge, while the way back stays
  // open; the last step may end slightly past the edge.
  if (direction < 0.0f ? !(at.x > -kWalkEdge) : !(at.x < kWalkEdge)) return;
  // The pictures face left.
  gameObject().SetLocalScale({-direction, 1.0f});
  gameObject().SetPosition(at + engine::Vec2{direction * boss_speed * engine::Time::DeltaTime(), 0.0f});
}

void BossController::LeftMove() { Walk(-1.0f); }

void BossController::RightMove() { Walk(1.0f); }

void BossController::GenMob() {
  mob_gen_lock = true;
  // Set before the wave is placed: our mobs read their level as they are created, so set after,
  // the first wave would come at the field's level.
  if (GameManager::instance) {
    GameManager::instance->mob_level_index = kMinionLevelIndex[static_cast<std::size_t>(Mode())];
  }
  MobGen.Raise(gameObject().position());
}

void BossController::HitDamage(const MobHitData& m_data) {
  // Hits that arrive in the killing blow's frame, before the boss is gone, find nothing to hit.
  if (dead_) return;
  HIT_TERM = m_data.skill_term;
  // boss_hit_time counts from the last accepted hit, so with a term of 0.5 a hit 0.3 seconds later
  // is dropped with no damage, effect or event.
  if (boss_hit_time < m_data.skill_term) return;
  const engine::Vec2 position = gameObject().position();
  // An attack type without an effect template shows none.
  if (m_data.is_first && m_data.type >= 0 && static_cast<std::size_t>(m_data.type) < kSkillEffectCount) {
    scene().Instantiate(skill_effect[static_cast<std::size_t>(m_data.type)], skill_effect_folder.Get(), position);
  }
  const int percent = DataManager::instance ? DataManager::instance->player_data.GetBossDamage() : 0;
  const int damage = DamageTaken(percent, m_data.damage);
  ShowDamageFloating.Raise(false, damage, position);
  // Worked in 64 bits and kept in the int range, so an overshooting hit leaves a negative
  // remainder and never wraps round to a living boss.
  remain_hp = static_cast<int>(std::clamp<std::int64_t>(
      std::int64_t{remain_hp} - damage, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  // Raised before Die, so listeners get the zero or negative remainder of the killing hit too.
  HpGage.Raise(boss_hp[static_cast<std::size_t>(Mode())], remain_hp);
  if (remain_hp <= 0) {
    Die();
  } else {
    boss_hit_time = 0.0f;
    if (engine::Animator* anim = m_anim.Get()) anim->Play("Hit");
  }
}

// The order matters: the body's position and scale are read before Remove, and the zeroed
// cool-down counter and the kill count are in place before SaveAllData runs.
void BossController::Die() {
  dead_ = true;
  const engine::Vec2 position = gameObject().position();
  // Facing the way the boss faced.
  scene().Instantiate(boss_names::kBossDeath, skill_effect_folder.Get(), position)
      .SetLocalScale(gameObject().localScale());
  if (GameManager::instance) GameManager::instance->boss_life = false;
  if (PrefsDatabase* prefs = PrefsDatabase::instance.get()) boss_cool_down::BossWaitTime(*prefs, Mode()) = 0.0f;
  if (PopupUiManager::instance) PopupUiManager::instance->OpenBossClear();
  BossItemDrop.Raise(position);
  if (DataManager::instance) DataManager::instance->record_data.bos_kill_count += 1;
  if (GameManager::instance) GameManager::instance->SaveAllData();
  gameObject().Remove();
}

}  // namespace dotori
