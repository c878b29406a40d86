/*
 * Decides for each contact whether a dynamic body passes through a platform or lands on it.
 * PreSolve stores the verdict in passing_ at the first touch and updates it while the contact
 * lasts; EndContact discards it.
 */
#include "platform/physics/one_way_platforms.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"

namespace engine::physics_detail {

bool IsOneWayPlatform(const b2Fixture& fixture) {
  if (fixture.IsSensor()) return false;
  const Collider2D* collider = ColliderOf(&fixture);
  return collider != nullptr && collider->gameObject().CompareTag("Block");
}

void OneWayPlatforms::PreSolve(b2Contact* contact, const b2Manifold* /*old_manifold*/) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  const bool a_platform = IsOneWayPlatform(*a);
  if (a_platform == IsOneWayPlatform(*b)) return;
  const b2Fixture& platform = a_platform ? *a : *b;
  const b2Fixture& mover = a_platform ? *b : *a;
  const b2Body& body = *mover.GetBody();
  if (body.GetType() != b2_dynamicBody) return;

  const float top = ShapeBounds(platform).upperBound.y;
  const float bottom = ShapeBounds(mover).lowerBound.y;
  const BodyBinding* binding = BindingOf(&body);
  auto [entry, first_touch] = passing_.try_emplace(contact, false);
  bool& passing = entry->second;
  if (binding != nullptr && binding->dropping) {
    passing = true;
  } else if (first_touch) {
    // Where the bottom was a step ago: a body falling fast is already a little inside.
    const float rise = body.GetLinearVelocity().y - platform.GetBody()->GetLinearVelocity().y;
    // Top 1, fall speed 10, dt 0.02, bottom now 0.85: a step ago it was at 1.05, not below 0.98,
    // so the body lands.
    passing = bottom - rise * dt_ < top - kTolerance;
  } else if (passing && bottom >= top - kTolerance) {
    passing = false;
  }
  // Box2D enables a contact again whenever it updates it, so this is repeated in each PreSolve.
  if (passing) contact->SetEnabled(false);
}

// Box2D can reuse a contact's memory; a stale entry would make a new contact look already touched.
void OneWayPlatforms::EndContact(b2Contact* contact) { passing_.erase(contact); }

}  // namespace engine::physics_detail
