#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics_layers.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
namespace physics_detail {
class WorldCore;
class ParticleBodies;
struct ColliderBinding;
}  // namespace physics_detail

// Base of the box, circle and capsule colliders. A collider moves with the nearest Rigidbody2D
// on its object or an ancestor; without one it is static. Switching the component off takes it
// out of the world at once (its overlaps end); switching it on puts it back before the next step.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool is_trigger);
  PhysicsLayer layer() const { return layer_; }
  void SetLayer(PhysicsLayer layer);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider moves with, or nullptr when it is static or out of the world.
  Rigidbody2D* attachedRigidbody() const;
  // Changes every time the collider enters the world; 0 while it is out.
  std::uint32_t physicsId() const { return id_; }

  // The collider's pieces in its object's frame with the object's world scale applied (a
  // negative scale mirrors the offset).
  virtual ColliderShapes Shapes(Vec2 scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this when their size changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class physics_detail::WorldCore;
  friend class physics_detail::ParticleBodies;

  Vec2 offset_{};
  bool is_trigger_ = false;
  PhysicsLayer layer_ = PhysicsLayer::Default;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  physics_detail::WorldCore* world_ = nullptr;  // set while in the world, which outlives the objects
  std::uint32_t id_ = 0;
  std::size_t index_ = 0;  // place in the world's list
  std::unique_ptr<physics_detail::ColliderBinding> binding_;
};

}  // namespace engine
