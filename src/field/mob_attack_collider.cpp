/*
 * Turns contact with the character into damage messages. Awake prepares this mob's damage figure
 * once, and OnTriggerStay rolls around it and takes off the defence on every accepted callback. No
 * time of the last hit is kept here, so the rate of messages is not limited on this side.
 */
#include "field/mob_attack_collider.h"

#include "data/data_manager.h"
#include "field/field_mob_data.h"
#include "field/field_names.h"
#include "field/mob_numbers.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/animator.h"
#include "shell/game_manager.h"

namespace dotori {

void MobAttackCollider::Awake() {
  // The area is a sibling of the "model" child, under the mob root.
  const engine::GameObject* root = gameObject().parent();
  if (engine::GameObject* model = root != nullptr ? root->FindChild(field_names::kModel) : nullptr) {
    m_model = model->Ref();
    if (auto* anim = model->GetComponent<engine::Animator>()) m_anim = anim->RefAs(anim);
  }
  m_default_data = FieldMobKind();
  m_level_data = FieldMobLevel();
  // The kind's row has to be loaded first, since it holds the rate applied here.
  m_level_data.damage = mob_numbers::Scaled(m_level_data.damage, m_default_data.damage_rate);
}

void MobAttackCollider::OnTriggerStay(engine::Collider2D& other) {
  engine::GameObject& target = other.gameObject();
  if (!target.CompareTag("Player")) return;
  if (GameManager::instance && !GameManager::instance->player_life) return;
  // A dead mob's body stays in the scene while its death plays; this keeps it from hurting.
  if (const engine::Animator* anim = m_anim.Get(); anim != nullptr && anim->IsName("Die")) return;
  const std::int32_t d = m_level_data.damage;
  // Damage 10 rolls 10 to 14; against a defence of 12, a roll of 14 leaves 2 and a roll of 11
  // still deals 1.
  const std::int32_t raw = engine::Random::Range(d, mob_numbers::ContactRollCeiling(d));
  const std::int32_t defense = DataManager::instance ? DataManager::instance->player_data.defense_power : 0;
  const int damage = mob_numbers::ContactDamage(raw, defense);
  target.SendMessage("HitDamage", damage);
}

}  // namespace dotori
