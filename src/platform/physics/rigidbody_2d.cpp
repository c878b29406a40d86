#include "platform/physics/rigidbody_2d.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_core.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::IsFinite;
using physics_detail::ToB2;

namespace {

bool Refuse(Vec2 v, const GameObject& object, const char* what) {
  if (IsFinite(v)) return false;
  LogOnce(std::string("physics-bad-") + what + ":" + object.name(),
          "physics: \"" + object.name() + "\": ignored " + what + " that is not finite");
  return true;
}

b2BodyType ToB2Type(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  // The scene switches every body off before freeing it; this only guards the world.
  if (world_ != nullptr) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Of(scene()).core().AddBody(*this); }

void Rigidbody2D::OnDisable() {
  if (world_ != nullptr) world_->RemoveBody(*this);
}

bool Rigidbody2D::HasBody() const { return binding_ && binding_->body != nullptr; }

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (!HasBody()) return;
  binding_->body->SetType(ToB2Type(type));
  world_->UpdateMass(*binding_);
  world_->UpdateSleeping(*binding_);
}

Vec2 Rigidbody2D::velocity() const { return HasBody() ? FromB2(binding_->body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (Refuse(velocity, gameObject(), "a velocity")) return;
  velocity_ = velocity;
  if (HasBody()) {
    binding_->body->SetLinearVelocity(ToB2(velocity));
    binding_->body->SetAwake(true);
  }
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (Refuse(force, gameObject(), "a force")) return;
  if (!HasBody() && world_ != nullptr) world_->ApplyPending();
  if (HasBody()) {
    binding_->body->ApplyForceToCenter(ToB2(force), true);
  } else {
    pending_force_ += force;
  }
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (Refuse(impulse, gameObject(), "an impulse")) return;
  if (!HasBody() && world_ != nullptr) world_->ApplyPending();
  if (HasBody()) {
    binding_->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
  } else if (type_ == BodyType::Dynamic && mass_ > 0.0f) {
    velocity_ += impulse * (1.0f / mass_);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravity_scale_ = scale;
  if (HasBody()) {
    binding_->body->SetGravityScale(scale);
    binding_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixed_rotation_ = fixed;
  if (!HasBody()) return;
  binding_->body->SetFixedRotation(fixed);
  world_->UpdateMass(*binding_);
}

void Rigidbody2D::SetMass(float mass) {
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    LogOnce("physics-bad-mass:" + gameObject().name(), "physics: \"" + gameObject().name() + "\": ignored a mass that is not positive");
    return;
  }
  mass_ = mass;
  if (HasBody()) world_->UpdateMass(*binding_);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  sleeping_allowed_ = allowed;
  if (HasBody()) world_->UpdateSleeping(*binding_);
}

bool Rigidbody2D::IsAwake() const { return HasBody() && binding_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (HasBody()) binding_->body->SetAwake(true);
}

Vec2 Rigidbody2D::position() const { return HasBody() ? FromB2(binding_->body->GetPosition()) : gameObject().position(); }

void Rigidbody2D::Teleport(Vec2 position) {
  if (Refuse(position, gameObject(), "a position")) return;
  gameObject().SetPosition(position);
  if (HasBody()) world_->Teleport(*binding_, gameObject().position(), gameObject().rotation());
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (Refuse(position, gameObject(), "a position")) return;
  gameObject().SetPosition(position);
  if (!binding_ || type_ == BodyType::Static) return;
  binding_->gliding = true;
  binding_->glide_target = gameObject().position();
}

}  // namespace engine
