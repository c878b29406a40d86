/*
 * Ties a collider's life and settings to the physics world. Enabling adds it to its scene's world,
 * and disabling or destroying takes it out. A setter that really changes a value reports it
 * through ShapeChanged, which does nothing while the collider is out of the world.
 */
#include "platform/physics/collider_2d.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/world_core.h"

namespace engine {

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  // The scene switches every collider off before freeing it; this only guards the world.
  if (world_ != nullptr) world_->RemoveCollider(*this, /*tell=*/false);
}

void Collider2D::OnEnable() { PhysicsWorld::Of(scene()).core().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (world_ != nullptr) world_->RemoveCollider(*this, /*tell=*/true);
}

void Collider2D::ShapeChanged() {
  if (world_ != nullptr) world_->ColliderChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool is_trigger) {
  if (is_trigger == is_trigger_) return;
  is_trigger_ = is_trigger;
  ShapeChanged();
}

void Collider2D::SetLayer(PhysicsLayer layer) {
  if (layer == layer_) return;
  layer_ = layer;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  if (friction == friction_) return;
  friction_ = friction;
  ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
  if (bounciness == bounciness_) return;
  bounciness_ = bounciness;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (world_ == nullptr) return nullptr;
  // Has to come before binding_ is read, since pending changes may still alter which body is home.
  world_->ApplyPending();
  // A collider fixed to its own static body has a home too, but one whose rigidbody is nullptr.
  return binding_->home != nullptr ? binding_->home->rigidbody : nullptr;
}

}  // namespace engine
