/*
 * Steers one physics body through whichever form it has at the moment: a particle, a Box2D body,
 * or none yet. Setters store their value in the component and also pass it to a live body, so a
 * body made later can start from the stored fields. Enabling only queues the body in WorldCore,
 * while disabling removes it at once and leaves world_ null. Once a body or particle exists, its
 * velocity and position are read from there, not from the stored copies.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/particle_bodies.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_core.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::IsFinite;
using physics_detail::ToB2;

namespace {

// Returns true when the value must be dropped, so callers leave before touching any state. The log
// key joins the kind of value and the object's name, so a bad force and a bad velocity on one
// object have separate keys.
bool Refuse(Vec2 v, const GameObject& object, const char* what) {
  if (IsFinite(v)) return false;
  LogOnce(std::string("physics-bad-") + what + ":" + object.name(),
          "physics: \"" + object.name() + "\": ignored " + what + " that is not finite");
  return true;
}

// Particle shares the dynamic result only to complete the switch: SetBodyType sends a live body to
// or from Particle through the world instead of through this conversion.
b2BodyType ToB2Type(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic:
    case BodyType::Particle: break;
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

// False for particles too, whose binding has no Box2D body; methods that serve both kinds must
// also ask particle().
bool Rigidbody2D::HasBody() const { return binding_ && binding_->body != nullptr; }

physics_detail::Particle* Rigidbody2D::particle() const { return binding_ ? binding_->particle : nullptr; }

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == type_) return;
  const bool particle_before = type_ == BodyType::Particle;
  type_ = type;
  if (world_ != nullptr && (particle_before || type == BodyType::Particle)) {
    // A particle lives outside Box2D: the body is made again on the other side.
    physics_detail::WorldCore& core = *world_;
    // Saved before the removal, because the new body is only queued by AddBody and takes its
    // starting velocity from this field.
    velocity_ = velocity();
    core.RemoveBody(*this);
    core.AddBody(*this);
    return;
  }
  if (!HasBody()) return;
  binding_->body->SetType(ToB2Type(type));
  // Box2D recomputes the mass from the fixtures when the type changes, so the component's mass has
  // to be put back.
  world_->UpdateMass(*binding_);
  world_->UpdateSleeping(*binding_);
}

Vec2 Rigidbody2D::velocity() const {
  if (const physics_detail::Particle* p = particle()) return p->velocity;
  return HasBody() ? FromB2(binding_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (Refuse(velocity, gameObject(), "a velocity")) return;
  velocity_ = velocity;
  if (physics_detail::Particle* p = particle()) {
    p->velocity = velocity;
    p->resting = false;
  } else if (HasBody()) {
    binding_->body->SetLinearVelocity(ToB2(velocity));
    binding_->body->SetAwake(true);
  }
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (Refuse(force, gameObject(), "a force")) return;
  // A body still queued is built now, so the force reaches it directly. If the world is locked in
  // a step, nothing is built and the force is kept in pending_force_.
  if (!HasBody() && world_ != nullptr) world_->ApplyPending();
  if (physics_detail::Particle* p = particle()) {
    p->force += force;
    p->resting = false;
  } else if (HasBody()) {
    binding_->body->ApplyForceToCenter(ToB2(force), true);
  } else {
    pending_force_ += force;
  }
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (Refuse(impulse, gameObject(), "an impulse")) return;
  if (!HasBody() && world_ != nullptr) world_->ApplyPending();
  if (physics_detail::Particle* p = particle()) {
    p->velocity += impulse * (1.0f / mass_);  // as Box2D does it: times the inverse mass
    p->resting = false;
  } else if (HasBody()) {
    binding_->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
  } else if ((type_ == BodyType::Dynamic || type_ == BodyType::Particle) && mass_ > 0.0f) {
    // With no body the impulse goes into the stored starting velocity: at mass 2, an impulse of 12
    // adds 6. Kinematic and static types are left out, as Box2D ignores impulses on them too.
    velocity_ += impulse * (1.0f / mass_);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravity_scale_ = scale;
  if (physics_detail::Particle* p = particle()) p->resting = false;
  if (HasBody()) {
    binding_->body->SetGravityScale(scale);
    // Box2D does not wake a body when its gravity scale changes; a sleeping one would stay where
    // it is.
    binding_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixed_rotation_ = fixed;
  if (!HasBody()) return;
  binding_->body->SetFixedRotation(fixed);
  // Box2D's SetFixedRotation resets the mass to what the fixtures weigh, so the component's mass
  // is applied again.
  world_->UpdateMass(*binding_);
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    LogOnce("physics-bad-mass:" + gameObject().name(), "physics: \"" + gameObject().name() + "\": ignored a mass that is not positive");
    return;
  }
  mass_ = mass;
  if (HasBody()) world_->UpdateMass(*binding_);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  sleeping_allowed_ = allowed;
  if (physics_detail::Particle* p = particle()) p->resting = false;
  if (HasBody()) world_->UpdateSleeping(*binding_);
}

bool Rigidbody2D::IsAwake() const {
  if (const physics_detail::Particle* p = particle()) return !p->resting;
  return HasBody() && binding_->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (physics_detail::Particle* p = particle()) p->resting = false;
  if (HasBody()) binding_->body->SetAwake(true);
}

Vec2 Rigidbody2D::position() const {
  if (const physics_detail::Particle* p = particle()) return p->position;
  return HasBody() ? FromB2(binding_->body->GetPosition()) : gameObject().position();
}

void Rigidbody2D::Teleport(Vec2 position) {
  if (Refuse(position, gameObject(), "a position")) return;
  gameObject().SetPosition(position);
  if (physics_detail::Particle* p = particle()) world_->particles().MoveTo(*p, gameObject().position());
  // The pose is read back from the object after SetPosition, so object and body agree on the value
  // the object really holds.
  if (HasBody()) world_->Teleport(*binding_, gameObject().position(), gameObject().rotation());
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (Refuse(position, gameObject(), "a position")) return;
  gameObject().SetPosition(position);
  // A particle has no solver to carry it there: it goes at once.
  if (physics_detail::Particle* p = particle()) world_->particles().MoveTo(*p, gameObject().position());
  // A static body gets no glide: only its object has moved, and the world follows that before the
  // next step.
  if (!binding_ || type_ == BodyType::Static || type_ == BodyType::Particle) return;
  binding_->gliding = true;
  binding_->glide_target = gameObject().position();
}

}  // namespace engine
