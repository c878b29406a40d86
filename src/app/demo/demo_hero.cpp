/*
 * Turns keyboard, gamepad and joystick input into motion of a physics body on each update, then
 * mirrors the result to an animator. The components are kept as references and resolved again per
 * update: without a body the whole update is skipped, while a missing stick or animator only loses
 * its own part. The ground test comes first, and jumping, dropping through and the animation share
 * its one result.
 */
#include "app/demo/demo_hero.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/ui/floating_joystick.h"

namespace dotori::app {

using engine::Input;
using engine::Key;

void DemoHero::SetJoystick(engine::FloatingJoystick& joystick) { joystick_ = joystick.RefAs(&joystick); }

void DemoHero::Awake() {
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body_ = body->RefAs(body);
  if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true)) {
    animator_ = animator->RefAs(animator);
  }
}

bool DemoHero::TouchingGround() const {
  auto& world = engine::PhysicsWorld::Of(scene());
  const engine::Vec2 feet = gameObject().position();
  // The ray starts 0.05 above the object's position and is 0.15 long, so it finds ground down to
  // 0.10 below the feet.
  const auto hit = world.Raycast(feet + engine::Vec2{0.0f, 0.05f}, {0.0f, -1.0f}, 0.15f,
                                 engine::LayersOf(engine::PhysicsLayer::Ground, engine::PhysicsLayer::Block));
  return hit.has_value();
}

void DemoHero::Update() {
  engine::Rigidbody2D* body = body_.Get();
  if (body == nullptr) return;
  float move = 0.0f;
  if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) move -= 1.0f;
  if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) move += 1.0f;
  // Keys win over the stick; opposite keys cancel to 0 and let it take over.
  if (auto* stick = joystick_.Get(); stick != nullptr && move == 0.0f) move = stick->Horizontal();

  auto& world = engine::PhysicsWorld::Of(scene());
  // A rising body is not grounded even while the ray still hits, so a press just after take-off
  // adds no second impulse.
  grounded_ = body->velocity().y <= 0.01f && TouchingGround();
  engine::Vec2 v = body->velocity();
  v.x = move * kWalkSpeed;
  body->SetVelocity(v);
  if (grounded_ && (Input::GetKeyDown(Key::Space) || Input::PadButtonDown(engine::PadButton::A))) {
    body->AddImpulse({0.0f, kJumpImpulse});
  }
  if (grounded_ && Input::GetKeyDown(Key::Down)) world.DropThrough(*body);
  if (move != 0.0f) {
    // The art faces left at scale +1; facing follows the last walking direction.
    gameObject().SetLocalScale({move < 0.0f ? 1.0f : -1.0f, 1.0f});
  }
  if (auto* animator = animator_.Get()) {
    animator->SetBool("is_run", move != 0.0f);
    animator->SetBool("is_ground", grounded_);
  }
}

}  // namespace dotori::app
