#pragma once

// Private to the physics layer: the only place besides its .cpp files that sees Box2D.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

namespace physics_detail {

struct Particle;

// What a Box2D body stands for: a Rigidbody2D, or the static body of a collider that has none.
// Box2D keeps a pointer to it in the body's user data. A particle body has a `particle` instead
// of a Box2D body.
struct BodyBinding {
  b2Body* body = nullptr;
  Particle* particle = nullptr;  // owned by the world's particles
  GameObject* object = nullptr;      // the object whose transform the body follows
  Rigidbody2D* rigidbody = nullptr;  // nullptr: a collider's own static body
  Vec2 synced_position{};            // the object's world pose when body and object last agreed
  float synced_rotation = 0.0f;
  std::vector<Collider2D*> colliders;
  bool dropping = false;
  // MovePosition: the object was sent to `glide_target`; the next step carries the body there
  // with `glide_velocity` on top of its own, which is taken off again after the step.
  bool gliding = false;
  Vec2 glide_target{};
  Vec2 glide_velocity{};
};

// A collider's place in the world: the body it is fixed to and its Box2D fixtures, whose user
// data points back at the collider.
struct ColliderBinding {
  BodyBinding* home = nullptr;
  std::unique_ptr<BodyBinding> static_body;
  std::vector<b2Fixture*> fixtures;
  ColliderShapes built;  // the pieces in the home body's frame, as last built
  std::uint64_t built_at = 0;  // the transform clock when they were last found the same
  bool dirty = false;
  bool area = false;  // in the world's list of trigger areas
  int listed_layer = -1;  // in the world's list of Box2D colliders of this layer
};

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline float Radians(float degrees) { return degrees * (std::numbers::pi_v<float> / 180.0f); }
inline float Degrees(float radians) { return radians * (180.0f / std::numbers::pi_v<float>); }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Box2D 2.4.1 offers its user data only through non-const accessors; reading is harmless.
inline Collider2D* ColliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

inline BodyBinding* BindingOf(const b2Body* body) {
  return reinterpret_cast<BodyBinding*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// The exact bounds of a fixture's shape where its body is now (Box2D's own are enlarged).
inline b2AABB ShapeBounds(const b2Fixture& fixture) {
  b2AABB bounds;
  fixture.GetShape()->ComputeAABB(&bounds, fixture.GetBody()->GetTransform(), 0);
  return bounds;
}

// A solid piece of an object tagged "Block".
bool IsOneWayPlatform(const b2Fixture& fixture);

}  // namespace physics_detail
}  // namespace engine
