#include "field/mob_templates.h"

#include <algorithm>
#include <string>

#include "field/field_layout.h"
#include "field/field_names.h"
#include "field/mob_animation.h"
#include "field/mob_art.h"
#include "field/mob_attack_collider.h"
#include "field/mob_controller.h"
#include "field/mob_hit.h"
#include "field/mob_hp_bar.h"
#include "field/mob_respawn.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace dotori {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kMobOrder = 5;
constexpr int kHpBarOrder = 30;
// The boss of the goblins stands taller than the others.
constexpr int kGoblinBossCode = 15;

struct MobBody {
  float width;
  float height;
};

MobBody BodyOf(int code) { return code == kGoblinBossCode ? MobBody{1.0f, 1.4f} : MobBody{0.7f, 1.0f}; }

// Particles walk as Box2D's bodies do, but for slow falls off a platform's end (see the
// comparison tests); Box2D's stay for those comparisons.
engine::BodyType g_body_type = engine::BodyType::Particle;

void BuildBody(GameObject& root, const MobBody& size) {
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(g_body_type);
  body.SetFixedRotation(true);
  auto& capsule = root.AddComponent<engine::CapsuleCollider2D>(Vec2{size.width, size.height});
  capsule.SetLayer(engine::PhysicsLayer::Mob);
  // Walking moves the mob by hand; friction would only fight it.
  capsule.SetFriction(0.0f);
}

void BuildModel(GameObject& root, const std::string& path, const MobBody& size) {
  GameObject& model = root.scene().CreateObject(field_names::kModel, &root);
  // The pictures stand on their feet, at the bottom of the body.
  model.SetLocalPosition({0.0f, -size.height * 0.5f});
  model.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kMobOrder);
  model.AddComponent<engine::Animator>(MobAnimation::ForKind(path));
}

void BuildHpBar(GameObject& root, const MobBody& size) {
  GameObject& hp = root.scene().CreateObject("hp", &root);
  hp.SetLocalPosition({0.0f, size.height * 0.5f + 0.3f});
  hp.AddComponent<engine::SpriteRenderer>(mob_art::kHpBarFrame).SetSortingOrder(kHpBarOrder);
  GameObject& fill = root.scene().CreateObject("gage_fill", &hp);
  // Pinned at its left end, so a shorter fill is an emptier bar.
  fill.SetLocalPosition({-mob_art::kHpBarFillWidth * 0.5f, 0.0f});
  auto& fill_sprite = fill.AddComponent<engine::SpriteRenderer>(mob_art::kHpBarFill);
  fill_sprite.SetPivot(Vec2{0.0f, 0.5f});
  fill_sprite.SetSortingOrder(kHpBarOrder + 1);
  hp.SetActive(false);
}

// Wide enough that a mob at its turning line still touches a character standing against the
// wall behind it; otherwise the two corners would be safe spots.
constexpr float kReachToTheWall = 2.0f * (field_layout::kRightEnd - field_layout::kMobTurnX - field_layout::kCharacterWidth);

void BuildAttackArea(GameObject& root, const MobBody& size) {
  GameObject& area = root.scene().CreateObject("attack", &root);
  const float width = std::max(size.width * 0.8f, kReachToTheWall);
  auto& box = area.AddComponent<engine::BoxCollider2D>(Vec2{width, size.height * 0.8f});
  box.SetIsTrigger(true);
  // Only the character's body feels it, not the drops and mobs it walks through.
  box.SetLayer(engine::PhysicsLayer::MobAttack);
  area.AddComponent<MobAttackCollider>();
}

void BuildMob(GameObject& root, int code) {
  const std::string path = MobRespawn::MobTemplatePath(code);
  const MobBody size = BodyOf(code);
  root.SetTag("Mob");
  BuildBody(root, size);
  // The children first: the components find them when they wake.
  BuildModel(root, path, size);
  BuildHpBar(root, size);
  BuildAttackArea(root, size);
  root.AddComponent<MobController>();
  root.AddComponent<MobHit>();
  root.AddComponent<MobHpBar>();
}

}  // namespace

void SetMobBodyType(engine::BodyType type) { g_body_type = type; }
engine::BodyType MobBodyType() { return g_body_type; }

void RegisterMobTemplates() {
  for (int code = 1; code <= kMobKindCount; ++code) {
    engine::Templates::Register(MobRespawn::MobTemplatePath(code), [code](GameObject& root) { BuildMob(root, code); });
  }
}

}  // namespace dotori
