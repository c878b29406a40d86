/*
 * Deals repeated damage to mobs overlapping the area, with Update advancing a timer that
 * OnTriggerStay tests and resets.
 */
#include "field/continuous_skill.h"

#include "data/data_manager.h"
#include "field/attack_damage.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "shell/game_manager.h"

namespace dotori {

void ContinuousSkill::Update() { time += engine::Time::DeltaTime(); }

void ContinuousSkill::OnTriggerStay(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Mob")) return;
  if (GameManager::instance && !GameManager::instance->player_life) return;
  if (!(_skill_term <= time)) return;
  if (!DataManager::instance) return;

  const int damage = attack_damage::RollOffence(DataManager::instance->player_data.offence_power);
  m_data = PlayerAttackCollider::MobHitData{damage, attack_type, false, _skill_term};
  other.gameObject().SendMessage("HitDamage", m_data);
  // The timer belongs to the area, not the mob: with a term of 0.2, a second mob touched in the
  // same step finds time at 0 and is skipped.
  time = 0.0f;
}

}  // namespace dotori
