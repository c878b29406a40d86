#include "field/drop_template.h"

#include "field/drop_names.h"
#include "field/item_drop.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"

namespace dotori {
namespace {

// In front of the mobs, behind the character.
constexpr int kDropOrder = 7;
// The pictures are half a unit square; the box sits inside them so a coin rests on its rim.
constexpr engine::Vec2 kDropBox{0.4f, 0.4f};

void BuildDrop(engine::GameObject& root) {
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  // Hundreds of drops can lie on the map; as particles they never meet each other.
  body.SetBodyType(engine::BodyType::Particle);
  body.SetMass(1.0f);
  body.SetFixedRotation(true);
  auto& box = root.AddComponent<engine::BoxCollider2D>(kDropBox);
  box.SetLayer(engine::PhysicsLayer::Drop);
  box.SetFriction(1.0f);
  engine::GameObject& picture = root.scene().CreateObject("sprite", &root);
  picture.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kDropOrder);
  root.AddComponent<ItemDrop>();
}

}  // namespace

void RegisterDropTemplate() { engine::Templates::Register(drop_names::kDropTemplate, BuildDrop); }

}  // namespace dotori
