/*
 * Plays two parts, told apart by IsArea: on an object with a trigger collider it deals damage, on
 * the character it shows and hides such objects. Animation messages reach the switch, which turns
 * areas on and off by type; a shown area then rolls its damage on contact and sends it to the mob.
 * Each component keeps its own time, so areas do not share a wait.
 */
#include "field/player_attack_collider.h"

#include "field/attack_damage.h"
#include "field/field_names.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "data/data_manager.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

bool PlayerAlive() { return !GameManager::instance || GameManager::instance->player_life; }

}  // namespace

void PlayerAttackCollider::Awake() {
  // The animation's events reach the character's root, where the switch sits.
  OnMessage<int>("AttackAreaEnable", [this](const int& type) { AttackAreaEnable(type); });
  OnMessage<int>("AttackAreaDisable", [this](const int& type) { AttackAreaDisable(type); });
  OnMessage("WeaponSound", [this] { WeaponSound(); });
}

void PlayerAttackCollider::OnEnable() {
  // A freshly shown area hits at its first contact.
  time = DEFAULT_TERM;
}

void PlayerAttackCollider::Update() {
  time += engine::Time::DeltaTime();
  if (!IsArea() && !PlayerAlive()) HideAllAreas();
}

engine::ObjectRef PlayerAttackCollider::AreaOf(int type) const {
  if (type == 0) return attack_collider;
  // Type 1 maps to skill_collider[0] and type 11 to skill_collider[10]. The lower bound is tested
  // first, so a negative type never reaches the unsigned cast; it yields an empty reference, which
  // the callers skip.
  if (type >= 1 && static_cast<std::size_t>(type) <= kSkillAreaCount) {
    return skill_collider[static_cast<std::size_t>(type - 1)];
  }
  return {};
}

void PlayerAttackCollider::AttackAreaEnable(int type) {
  if (engine::GameObject* area = AreaOf(type).Get()) area->SetActive(true);
}

void PlayerAttackCollider::AttackAreaDisable(int type) {
  if (engine::GameObject* area = AreaOf(type).Get()) area->SetActive(false);
}

void PlayerAttackCollider::WeaponSound() {
  if (AudioManager::instance) AudioManager::instance->PlayWeaponSound();
}

bool PlayerAttackCollider::IsArea() const {
  for (const engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) {
    if (c->isTrigger()) return true;
  }
  return false;
}

void PlayerAttackCollider::HideAllAreas() {
  for (int type = 0; type <= static_cast<int>(kSkillAreaCount); ++type) {
    engine::GameObject* area = AreaOf(type).Get();
    if (area != nullptr && area->activeSelf()) area->SetActive(false);
  }
}

void PlayerAttackCollider::OnTriggerStay(engine::Collider2D& other) {
  if (!IsArea()) return;
  // Only the basic attack waits here. A skill area sends a hit on each contact call and leaves the
  // spacing to the receiver through skill_term.
  if (attack_type == 0 && time < DEFAULT_TERM) return;
  if (!other.gameObject().CompareTag("Mob") || !PlayerAlive()) return;
  if (!DataManager::instance) return;

  const std::int32_t o = DataManager::instance->player_data.offence_power;
  const int r = attack_damage::RollOffence(o);
  // Skill n's bonus comes from code n + 8; the basic attack reads code 8, the auto revive.
  const std::int32_t p = attack_damage::SkillPower(attack_type + 8);
  const int damage = attack_damage::WithSkillPower(r, p);

  m_data = MobHitData{damage, attack_type, true, DEFAULT_TERM};
  other.gameObject().SendMessage("HitDamage", m_data);
  // For the basic attack this delays the next hit on whichever mob is touched, so two mobs in
  // reach are not both hit in the same step.
  time = 0.0f;
}

}  // namespace dotori
