/*
 * Passes the public physics calls on to the core, which holds both the Box2D world and the
 * particles kept outside it. Calls that concern all bodies, such as waking or counting, therefore
 * have to visit both. Vectors are converted to Box2D's type here, and the overlap calls turn away
 * non-finite input before a shape is built from it.
 */
#include "platform/physics/physics_world.h"

#include <chrono>
#include <cmath>

#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/world_core.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : core_(std::make_unique<physics_detail::WorldCore>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
  const auto start = std::chrono::steady_clock::now();
  core_->Step(dt);
  // Grows together with step_count_, so their quotient is the mean time of a step.
  step_seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++step_count_;
}

Vec2 PhysicsWorld::gravity() const { return FromB2(core_->world().GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  // A non-finite gravity is ignored and the old one stays.
  if (!physics_detail::IsFinite(gravity)) return;
  core_->world().SetGravity(ToB2(gravity));
  // Box2D does not move sleeping bodies, so without this they would hang where they are under the
  // new gravity. Resting particles need the same.
  for (b2Body* b = core_->world().GetBodyList(); b != nullptr; b = b->GetNext()) b->SetAwake(true);
  core_->particles().WakeAll();
}

const CollisionMatrix& PhysicsWorld::collisionMatrix() const { return core_->matrix(); }

void PhysicsWorld::SetLayerCollision(PhysicsLayer a, PhysicsLayer b, bool collide) {
  core_->SetLayerCollision(a, b, collide);
}

void PhysicsWorld::DropThrough(Rigidbody2D& body) {
  // A body that is not in this world is left alone, and its binding is not touched.
  if (body.world_ != core_.get()) return;
  core_->ApplyPending();
  core_->DropThrough(*body.binding_);
}

bool PhysicsWorld::IsDroppingThrough(const Rigidbody2D& body) const {
  return body.world_ == core_.get() && body.binding_->dropping;
}

std::vector<Collider2D*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, LayerMask mask, bool include_triggers) {
  if (!physics_detail::IsFinite(center) || !physics_detail::IsFinite(size)) return {};
  b2PolygonShape box;
  // SetAsBox takes half extents. The sign is dropped and a flat side kept from vanishing: size
  // (-2, 0) gives half extents 1 and 0.005, since Box2D cannot use a polygon without area.
  box.SetAsBox(std::fmax(std::fabs(size.x) * 0.5f, 0.005f), std::fmax(std::fabs(size.y) * 0.5f, 0.005f));
  return core_->Overlap(box, b2Transform(ToB2(center), b2Rot(0.0f)), mask, include_triggers);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask, bool include_triggers) {
  if (!physics_detail::IsFinite(center) || !std::isfinite(radius)) return {};
  b2CircleShape circle;
  circle.m_radius = std::fmax(std::fabs(radius), 0.005f);
  return core_->Overlap(circle, b2Transform(ToB2(center), b2Rot(0.0f)), mask, include_triggers);
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                  bool include_triggers) {
  // Input is checked in the core, which gives no hit for a zero direction or a distance that is
  // not positive.
  return core_->Raycast(origin, direction, distance, mask, include_triggers);
}

std::size_t PhysicsWorld::BodyCount() const {
  return static_cast<std::size_t>(core_->world().GetBodyCount()) + core_->particles().Count();
}

std::size_t PhysicsWorld::AwakeBodyCount() const {
  std::size_t n = core_->particles().AwakeCount();
  for (const b2Body* b = core_->world().GetBodyList(); b != nullptr; b = b->GetNext()) {
    // Static bodies are left out whatever their awake flag says, as they never move by themselves.
    if (b->GetType() != b2_staticBody && b->IsAwake()) ++n;
  }
  return n;
}

std::size_t PhysicsWorld::ContactCount() const { return static_cast<std::size_t>(core_->world().GetContactCount()); }

}  // namespace engine
