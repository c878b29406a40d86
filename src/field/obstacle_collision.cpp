/*
 * Ends a falling obstacle in one of two ways: OnTriggerStay when it touches the living character,
 * Update when it drops below the floor. Both choose the outcome by the object's name, leave an
 * effect and remove the object. Damage, stun and knock-back go out as messages to the touched
 * object. Awake has to run first, since it fills in the effect paths and the parents that the
 * effects are placed under.
 */
#include "field/obstacle_collision.h"

#include <algorithm>

#include "data/data_manager.h"
#include "field/field_names.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/collider_2d.h"
#include "shell/game_manager.h"

namespace dotori {
namespace {

constexpr int kHeavyDamage = 99999;

}  // namespace

void ObstacleCollision::Awake() {
  if (engine::GameObject* player = scene().Find(field_names::kPlayer)) player_object = player->Ref();
  if (engine::GameObject* folder = scene().Find(field_names::kEffectFolder)) effect_folder = folder->Ref();
  effect_object = {"Effect/effect01", "Effect/effect02", "Effect/effect03", "Effect/effect04"};
}

int ObstacleCollision::KnockbackObstacleDamage(int roll, int defense_power, int boss_index) {
  // Bosses 4 and 3 deal fixed damage that ignores roll and defence. Otherwise a roll of 120
  // against defence 30 gives 90, and against defence 200 it still gives 1.
  if (boss_index == 4) return 7000;
  if (boss_index == 3) return 3000;
  return std::max(roll - defense_power, 1);
}

void ObstacleCollision::CreateEffect(std::size_t index, engine::Vec2 position, engine::GameObject* parent) {
  scene().Instantiate(effect_object[index], parent, position);
}

void ObstacleCollision::OnTriggerStay(engine::Collider2D& other) {
  engine::GameObject& target = other.gameObject();
  if (!target.CompareTag("Player")) return;
  if (GameManager::instance && !GameManager::instance->player_life) return;
  // Checked here and in Update, so an obstacle that has already acted cannot act a second time.
  if (gameObject().IsRemoved()) return;

  const int a = engine::Random::Range(100, 150);
  const int d = DataManager::instance ? DataManager::instance->player_data.defense_power : 0;
  const std::string& kind = gameObject().name();
  const engine::Vec2 at = target.position();
  if (kind == "obstacle01") {
    target.SendMessage("HitDamage", kHeavyDamage);
    CreateEffect(0, at, effect_folder.Get());
  } else if (kind == "obstacle02") {
    target.SendMessage("Stern");
    // Under the character, so the stars follow it.
    CreateEffect(1, at + engine::Vec2{0.0f, 1.0f}, player_object.Get());
  } else if (kind == "obstacle03") {
    target.SendMessage("HitDamage", KnockbackObstacleDamage(a, d, GameManager::boss_index));
    target.SendMessage("KnockbackDamage");
    CreateEffect(2, at, effect_folder.Get());
  }
  gameObject().Remove();
}

void ObstacleCollision::Update() {
  // At exactly kFloorY the obstacle is still falling; it has to be below that height.
  if (gameObject().IsRemoved() || !(gameObject().position().y < kFloorY)) return;
  const std::string& kind = gameObject().name();
  const engine::Vec2 at = gameObject().position();
  if (kind == "obstacle01") {
    CreateEffect(0, at, effect_folder.Get());
  } else if (kind == "obstacle02") {
    CreateEffect(3, at, effect_folder.Get());
  } else if (kind == "obstacle03") {
    CreateEffect(2, at, effect_folder.Get());
  }
  gameObject().Remove();
}

}  // namespace dotori
