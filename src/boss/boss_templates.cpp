/*
 * Holds the functions that assemble the boss map's objects from components, and registers each
 * under its template path. A builder is handed the root object and adds what that object needs:
 * physics, a picture and behaviour. BuildModel is shared by the boss, its death picture and the
 * time-attack target, so all three are set on their feet in the same way. The boss's look is read
 * from BossController::Mode() inside the builders, so the mode at build time decides it.
 */
#include "boss/boss_templates.h"

#include <array>
#include <string>

#include "boss/boss_attack_collider.h"
#include "boss/boss_controller.h"
#include "boss/boss_names.h"
#include "boss/time_attack_controller.h"
#include "field/field_names.h"
#include "field/obstacle_collision.h"
#include "field/player_hit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "shell/self_destroy.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

// The boss among the mobs, the obstacles in front of everything on the map but the effects.
constexpr int kBossOrder = 6;
constexpr int kObstacleOrder = 20;
constexpr int kEffectOrder = 22;
constexpr Vec2 kObstacleBox{0.8f, 0.8f};

// The life value ends up in SelfDestroy::destroy_time, so it sets how long the effect's object
// stays in the scene.
struct ObstacleEffect {
  const char* path;
  float life;
};
// The stun's stars stay on the character as long as it is stunned; the others play once.
constexpr std::array<ObstacleEffect, 4> kObstacleEffects{{{"Effect/effect01", 0.5f},
                                                          {"Effect/effect02", PlayerHit::kStunSeconds},
                                                          {"Effect/effect03", 0.5f},
                                                          {"Effect/effect04", 0.5f}}};

// A picture standing on its feet at the bottom of a body `height` tall.
engine::Animator& BuildModel(GameObject& root, const std::string& animation, float height, int order) {
  GameObject& model = root.scene().CreateObject(field_names::kModel, &root);
  // The body is centred on the root, so its lower edge lies half its height below: a height of 2
  // puts the model at y -1.
  model.SetLocalPosition({0.0f, -height * 0.5f});
  model.AddComponent<engine::SpriteRenderer>().SetSortingOrder(order);
  auto& animator = model.AddComponent<engine::Animator>();
  animator.LoadTable(animation);
  return animator;
}

// The boss carries two colliders with separate roles: the capsule on the root, in the Mob layer,
// is its solid body, and the trigger on the child "attack", in the MobAttack layer, sits beside
// BossAttackCollider. Keep the layers apart when changing either.
void BuildBoss(GameObject& root) {
  root.SetTag("Mob");
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  // Without this the capsule could tip over when something pushes it, and the picture would tilt
  // with it.
  body.SetFixedRotation(true);
  auto& capsule = root.AddComponent<engine::CapsuleCollider2D>(boss_names::kBossBody);
  capsule.SetLayer(engine::PhysicsLayer::Mob);
  // Walking moves the boss by hand; friction would only fight it.
  capsule.SetFriction(0.0f);
  BuildModel(root, boss_names::BossLook(BossController::Mode()), boss_names::kBossBody.y, kBossOrder);
  GameObject& area = root.scene().CreateObject("attack", &root);
  // Both sides shrink to four fifths, so a body 2 high gets a touch box 1.6 high, and brushing the
  // edge of the body is not yet a touch.
  auto& touch = area.AddComponent<engine::BoxCollider2D>(boss_names::kBossBody * 0.8f);
  touch.SetIsTrigger(true);
  touch.SetLayer(engine::PhysicsLayer::MobAttack);
  area.AddComponent<BossAttackCollider>();
  root.AddComponent<BossController>();
}

// Placed where the boss stood, so its fall lines up with the body it replaces.
void BuildBossDeath(GameObject& root) {
  // The root gets no rigid body and no collider, so the falling boss is only a picture: it blocks
  // nothing and cannot be struck. Using the same body height as BuildBoss keeps the feet at the
  // same level.
  BuildModel(root, boss_names::BossLook(BossController::Mode()), boss_names::kBossBody.y, kBossOrder)
      .Play(boss_names::kBossDeathState);
  root.AddComponent<SelfDestroy>().destroy_time = boss_names::kBossDeathSeconds;
}

void BuildObstacle(GameObject& root, const char* path) {
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetFixedRotation(true);
  // Keeps the body simulated even if it comes to rest.
  body.SetSleepingAllowed(false);
  auto& box = root.AddComponent<engine::BoxCollider2D>(kObstacleBox);
  // A trigger notices overlaps without pushing back, so an obstacle passes through what it meets
  // instead of landing on it.
  box.SetIsTrigger(true);
  box.SetLayer(engine::PhysicsLayer::Trigger);
  GameObject& model = root.scene().CreateObject(field_names::kModel, &root);
  model.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kObstacleOrder);
  model.AddComponent<engine::Animator>().LoadTable(path);
  root.AddComponent<ObstacleCollision>();
}

void BuildTarget(GameObject& root) {
  root.SetTag("Mob");
  // A kinematic body is not moved by gravity or by collisions, so the target stays where it was
  // placed.
  root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType::Kinematic);
  auto& capsule = root.AddComponent<engine::CapsuleCollider2D>(boss_names::kTargetBody);
  capsule.SetLayer(engine::PhysicsLayer::Mob);
  // The same constant names the animation table here and the template path in
  // RegisterBossTemplates; changing it affects both.
  BuildModel(root, boss_names::kTimeAttackTarget, boss_names::kTargetBody.y, kBossOrder);
  root.AddComponent<TimeAttackController>();
}

void BuildEffect(GameObject& root, const ObstacleEffect& effect) {
  root.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kEffectOrder);
  root.AddComponent<engine::Animator>().LoadTable(effect.path);
  root.AddComponent<SelfDestroy>().destroy_time = effect.life;
}

}  // namespace

void RegisterBossTemplates() {
  engine::Templates::Register(boss_names::kBossTemplate, BuildBoss);
  engine::Templates::Register(boss_names::kBossDeath, BuildBossDeath);
  for (const char* path : {boss_names::kObstacle01, boss_names::kObstacle02, boss_names::kObstacle03}) {
    // The pointer is captured by value because the loop variable is gone when a builder runs
    // later; a captured reference would dangle.
    engine::Templates::Register(path, [path](GameObject& root) { BuildObstacle(root, path); });
  }
  engine::Templates::Register(boss_names::kTimeAttackTarget, BuildTarget);
  for (const ObstacleEffect& effect : kObstacleEffects) {
    engine::Templates::Register(effect.path, [effect](GameObject& root) { BuildEffect(root, effect); });
  }
}

}  // namespace dotori
