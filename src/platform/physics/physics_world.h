#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/scene_service.h"
#include "platform/physics/physics_layers.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
namespace physics_detail {
class WorldCore;
}

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // valid until the end of the frame
  Vec2 point{};
  Vec2 normal{};
  float distance = 0.0f;
};

// The scene's 2D physics. Each fixed step it adds the bodies and colliders switched on since
// the last step, follows objects moved by hand, steps the simulation, writes the bodies'
// positions back to their objects, and then reports contacts to every component of both
// objects: trigger overlaps begin (OnTriggerEnter), last (OnTriggerStay, every step, the first
// included) and end once (OnTriggerExit); solid contacts begin and end (OnCollisionEnter/Exit).
// An object that is removed, hidden or has its collider switched off ends its overlaps at once;
// a removed object hears nothing more, the other side hears the end.
//
// Bodies of type Particle are stepped beside Box2D, not in it (see BodyType).
//
// Objects tagged "Ground" are solid floor. Objects tagged "Block" are one-way platforms: a body
// passes up through them from below, lands on them from above, and falls through them after
// DropThrough.
class PhysicsWorld : public SceneService {
 public:
  // With the default mass of 1, a jump impulse of 12 starts the body at 12 units a second and
  // lifts it about 3.2 units (12² / (2 × 22) = 3.27; 3.15 in fixed steps of 0.02 s): enough to
  // reach a platform 2.5 to 3 units above the floor.
  static constexpr Vec2 kDefaultGravity{0.0f, -22.0f};

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Of(Scene& scene) { return scene.Service<PhysicsWorld>(); }

  void FixedStep(float dt) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  const CollisionMatrix& collisionMatrix() const;
  void SetLayerCollision(PhysicsLayer a, PhysicsLayer b, bool collide);

  // The body falls through the one-way platforms it stands on; it is held until it is below
  // them all. Solid floor ("Ground") still carries it.
  void DropThrough(Rigidbody2D& body);
  bool IsDroppingThrough(const Rigidbody2D& body) const;

  // Colliders overlapping an area, in the order they entered the world; those on removed objects
  // are left out. Results are valid until the end of the frame.
  std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, LayerMask mask = kAllLayers,
                                      bool include_triggers = false);
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers,
                                         bool include_triggers = false);
  // The nearest collider along a ray (one-way platforms count; particle bodies do not).
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                      LayerMask mask = kAllLayers, bool include_triggers = false);

  std::size_t BodyCount() const;
  std::size_t AwakeBodyCount() const;
  std::size_t ContactCount() const;
  // Steps run so far and the wall seconds they took, contacts reported included (for profiles).
  long long StepCount() const { return step_count_; }
  double StepSeconds() const { return step_seconds_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  physics_detail::WorldCore& core() { return *core_; }

  std::unique_ptr<physics_detail::WorldCore> core_;
  long long step_count_ = 0;
  double step_seconds_ = 0.0;
};

}  // namespace engine
