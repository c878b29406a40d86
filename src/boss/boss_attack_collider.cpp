/*
 * Turns one physics step of overlap with the player into one damage message: the mode's base
 * damage is rolled upward, the defence taken off, and the result sent to the player's object. The
 * base comes from BossController's class-wide table, which holds zeros until that class's Init has
 * run.
 */
#include "boss/boss_attack_collider.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "boss/boss_controller.h"
#include "data/data_manager.h"
#include "field/mob_numbers.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "shell/game_manager.h"

namespace dotori {

// Mode 0's base of 200 gives 260, so its rolls run from 200 to 259.
int BossAttackCollider::ContactRollCeiling(int d) { return mob_numbers::TruncateToInt32(static_cast<float>(d) * 1.3f); }

int BossAttackCollider::ContactDamage(int hit, int defense_power) {
  // In 64 bits, so a negative defence from a damaged save cannot wrap the difference.
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{hit} - defense_power, 1, INT32_MAX));
}

void BossAttackCollider::OnTriggerStay(engine::Collider2D& other) {
  engine::GameObject& target = other.gameObject();
  if (!target.CompareTag("Player")) return;
  if (GameManager::instance && !GameManager::instance->player_life) return;
  const int d = BossController::boss_damage[static_cast<std::size_t>(BossController::Mode())];
  const int hit = engine::Random::Range(d, ContactRollCeiling(d));
  const int defense = DataManager::instance ? DataManager::instance->player_data.GetDefensePower() : 0;
  target.SendMessage("HitDamage", ContactDamage(hit, defense));
}

}  // namespace dotori
