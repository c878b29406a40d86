#include "field/auto_attack_zone_builder.h"

#include "field/auto_mode_attack.h"
#include "field/field_names.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_layers.h"

namespace dotori {
namespace {

// In the character's frame, where ahead is -x (the art faces left; mirroring turns it round).
// The basic swing reaches 1.7 ahead; the zone stops at 1.5, so what it sees the swing hits.
constexpr engine::Vec2 kZoneOffset{-0.8f, 0.1f};
constexpr engine::Vec2 kZoneSize{1.4f, 1.4f};

}  // namespace

engine::GameObject& BuildAutoAttackZone(engine::GameObject& player) {
  engine::Scene& scene = player.scene();
  scene.BeginBuild();
  engine::GameObject& zone = scene.CreateObject(field_names::kAutoAttackZone, &player);
  auto& box = zone.AddComponent<engine::BoxCollider2D>(kZoneSize);
  box.SetOffset(kZoneOffset);
  box.SetIsTrigger(true);
  box.SetLayer(engine::PhysicsLayer::Trigger);
  zone.AddComponent<AutoModeAttack>();
  zone.SetActive(false);
  scene.EndBuild();
  return zone;
}

}  // namespace dotori
