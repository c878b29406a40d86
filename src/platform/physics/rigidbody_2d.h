#pragma once

#include <memory>

#include "platform/core/component.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
class WorldCore;
class ParticleBodies;
struct BodyBinding;
struct Particle;
}  // namespace physics_detail

// Particle: a body that meets only the map's static pieces and the trigger areas, never another
// body (drops by the hundred); it comes to rest as soon as it stands still and costs next to
// nothing from then on. Its colliders count as the bounds of their pieces, unturned; it reports
// no solid contacts, and one-way platforms carry it only when it comes down onto them.
enum class BodyType { Dynamic, Kinematic, Static, Particle };

// A physics body for its object and every collider below it that has no body of its own. After
// each physics step the body writes its object's world position and rotation; moving the object
// by hand teleports the body before the next step (velocity is kept).
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  BodyType bodyType() const { return type_; }
  void SetBodyType(BodyType type);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // A force acts over the next physics step only; an impulse changes the velocity at once.
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);

  float gravityScale() const { return gravity_scale_; }
  void SetGravityScale(float scale);
  bool fixedRotation() const { return fixed_rotation_; }
  void SetFixedRotation(bool fixed);
  // The body's mass whatever its colliders' sizes (dynamic bodies only).
  float mass() const { return mass_; }
  void SetMass(float mass);
  // A body carrying a trigger never sleeps, whatever this says: sleeping bodies miss overlaps.
  bool sleepingAllowed() const { return sleeping_allowed_; }
  void SetSleepingAllowed(bool allowed);
  bool IsAwake() const;
  void WakeUp();

  // Where the body is; the object's position until the body exists.
  Vec2 position() const;
  // Moves the object and its body at once, keeping the velocity.
  void Teleport(Vec2 position);
  // Moves the object now and its body during the next physics step, as a velocity added for that
  // step only: a walk by hand without the jump's cost (re-sorting the body among its neighbours,
  // waking them). The body ends the step where its object was sent, to the last bits of a float,
  // unless something solid stood in the way. A static body, or a move too far for one step,
  // teleports.
  void MovePosition(Vec2 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class physics_detail::WorldCore;
  friend class physics_detail::ParticleBodies;

  bool HasBody() const;
  physics_detail::Particle* particle() const;

  BodyType type_ = BodyType::Dynamic;
  Vec2 velocity_{};        // kept while there is no body
  Vec2 pending_force_{};   // forces asked for before the body exists
  float gravity_scale_ = 1.0f;
  bool fixed_rotation_ = false;
  float mass_ = 1.0f;
  bool sleeping_allowed_ = true;
  physics_detail::WorldCore* world_ = nullptr;  // set while in the world, which outlives the objects
  std::unique_ptr<physics_detail::BodyBinding> binding_;
};

}  // namespace engine
