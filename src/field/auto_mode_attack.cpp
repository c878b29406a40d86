/*
 * Turns a mob staying in the trigger into an Attack or AutoSkill event, chosen from the stored
 * skill slots.
 */
#include "field/auto_mode_attack.h"

#include "persistence/prefs_database.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"

namespace dotori {

void AutoModeAttack::OnTriggerStay(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Mob") || !PrefsDatabase::instance) return;
  const PrefsDatabase& prefs = *PrefsDatabase::instance;
  // All three must be -1; one filled slot selects AutoSkill.
  if (prefs.use_skill01 == -1 && prefs.use_skill02 == -1 && prefs.use_skill03 == -1) {
    Attack.Raise();
  } else {
    AutoSkill.Raise();
  }
}

}  // namespace dotori
