#pragma once

// Private to the physics layer: the Box2D world behind PhysicsWorld.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/physics/box2d_glue.h"
#include "platform/physics/contact_reporter.h"
#include "platform/physics/one_way_platforms.h"
#include "platform/physics/particle_bodies.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"

namespace engine::physics_detail {

class WorldCore {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  WorldCore();
  ~WorldCore();
  WorldCore(const WorldCore&) = delete;
  WorldCore& operator=(const WorldCore&) = delete;

  void Step(float dt);

  // Colliders and bodies enter the world when their components are switched on and leave when
  // switched off. Entering is queued until the next step (or query); leaving is at once.
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider, bool tell);
  void ColliderChanged(Collider2D& collider);
  void AddBody(Rigidbody2D& rigidbody);
  void RemoveBody(Rigidbody2D& rigidbody);
  void ApplyPending();

  void UpdateMass(BodyBinding& binding);
  void UpdateSleeping(BodyBinding& binding);
  void Teleport(BodyBinding& binding, Vec2 position, float rotation);

  void DropThrough(BodyBinding& binding);

  std::vector<Collider2D*> Overlap(const b2Shape& shape, const b2Transform& where, LayerMask mask,
                                   bool include_triggers);
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                      bool include_triggers);

  ParticleBodies& particles() { return particles_; }
  const ParticleBodies& particles() const { return particles_; }
  b2World& world() { return world_; }
  const b2World& world() const { return world_; }
  const CollisionMatrix& matrix() const { return matrix_; }
  void SetLayerCollision(PhysicsLayer a, PhysicsLayer b, bool collide);

 private:
  void CreateBody(Rigidbody2D& rigidbody);
  void DestroyBody(BodyBinding& binding);
  void Rebuild(Collider2D& collider);
  void DetachFixtures(Collider2D& collider, bool keep_static_body);
  b2Body* CreateStaticBody(BodyBinding& binding);
  BodyBinding* FindHome(const Collider2D& collider) const;
  ColliderShapes ShapesInBodyFrame(const Collider2D& collider, const BodyBinding& home) const;
  void WakeNeighbours(b2Body& body);
  void LeaveAreas(Collider2D& collider);
  void SenseParticles();
  void SolidMapChanged(const BodyBinding& home);

  void FollowTransforms(float dt);
  bool Glide(BodyBinding& binding, Vec2 position, float dt);
  void EndGlides();
  void WriteBackTransforms();
  void ReleaseFinishedDrops();

  // Declared before the world: Box2D keeps a pointer to it.
  OneWayPlatforms one_way_;
  b2World world_;
  ContactReporter reporter_;
  ParticleBodies particles_;
  CollisionMatrix matrix_ = CollisionMatrix::Defaults();
  std::vector<Collider2D*> colliders_;  // in the world, each knows its index
  std::vector<Collider2D*> dirty_;      // to be (re)built before the next step
  std::vector<Rigidbody2D*> pending_bodies_;
  std::vector<BodyBinding*> dropping_;
  std::vector<BodyBinding*> gliding_;  // bodies carried by a velocity during this step
  std::vector<Collider2D*> areas_;     // trigger colliders in Box2D, which may sense particles
  std::array<std::vector<Collider2D*>, kPhysicsLayerCount> by_layer_;  // colliders in Box2D
  std::vector<std::pair<Collider2D*, Collider2D*>> sensed_;
  std::uint32_t next_id_ = 1;
};

}  // namespace engine::physics_detail
