#pragma once

// Private to the physics layer: the bodies of type Particle, kept out of Box2D.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/box2d_glue.h"
#include "platform/physics/physics_layers.h"

namespace engine::physics_detail {

// Where a particle's collider sits in its body's frame: the bounds of its pieces.
struct ParticlePiece {
  Collider2D* collider = nullptr;
  ColliderShapes shapes;  // in the body's frame: what trigger areas test against
  Vec2 low{};
  Vec2 high{};
  // Its lowest part is round (a capsule, a circle): past an edge it rounds the corner on that
  // part, sliding down and off as Box2D's circle does.
  bool round_bottom = false;
  Vec2 foot{};  // the round part's centre
  float foot_radius = 0.0f;
  // A capsule's middle box: past the corner it is what the body comes down on, its underside
  // standing on the corner until it is past it too.
  bool has_underside = false;
  Vec2 underside_low{};
  Vec2 underside_high{};
};

// A static, solid piece of the map that a particle may meet.
struct MapPiece {
  b2AABB bounds;
  float friction;
  bool one_way;
};

// A static, solid piece as the particles keep it between changes of the map.
struct KnownMapPiece {
  const Collider2D* collider = nullptr;
  b2AABB reach;  // where Box2D's broad phase holds it: its shape's bounds, enlarged
  MapPiece piece;
};

// One particle body: a box that falls under gravity and lands on the map's static pieces.
struct Particle {
  BodyBinding* binding = nullptr;
  std::vector<ParticlePiece> pieces;
  Vec2 low{};   // the bounds of all solid pieces, in the body's frame
  Vec2 high{};
  Vec2 position{};
  // Where the last step left it: walked on by hand since (MovePosition), it still meets the map
  // and the trigger areas from there, as Box2D's body does before the step carries it to where
  // it was sent.
  Vec2 stepped_from{};
  Vec2 velocity{};
  Vec2 force{};
  float friction = 0.0f;  // of its solid pieces, the highest
  bool round_bottom = false;  // of its lowest solid piece
  Vec2 foot{};
  float foot_radius = 0.0f;
  bool has_underside = false;  // of its lowest solid piece
  Vec2 underside_low{};
  Vec2 underside_high{};
  bool resting = false;
  std::size_t index = 0;   // in the list of all particles
  std::int32_t column = 0;
  std::size_t slot = 0;    // in its column
};

// A particle body meets only the static pieces of the map (solid floor, one-way platforms and
// walls that its colliders' layers meet) and the trigger areas that meet its layer, never another
// body: a thousand of them cost no pair tests with each other. It moves as a Box2D body moves
// (the same integration, the same speed limit, resting with the same gap above what carries it)
// and comes to rest when it stands still, costing next to nothing from then on. Trigger areas
// find them through columns of the map one unit wide.
class ParticleBodies {
 public:
  // Box2D leaves this gap between a resting box and what carries it (two polygon skins less the
  // allowed overlap).
  static constexpr float kRestingGap = 2.0f * b2_polygonRadius - b2_linearSlop;
  // A round bottom has no skin of its own: only the map piece's.
  static constexpr float kRoundRestingGap = b2_polygonRadius - b2_linearSlop;
  static constexpr float kColumnWidth = 1.0f;

  void Add(BodyBinding& binding);
  void Remove(BodyBinding& binding);
  // The collider's pieces in the body's frame.
  void Attach(BodyBinding& binding, Collider2D& collider, const ColliderShapes& shapes);
  void Detach(BodyBinding& binding, Collider2D& collider);

  // Moves every particle that is not at rest by one step.
  void Step(b2World& world, float dt, const CollisionMatrix& matrix);
  // The solid map changed: every particle looks again for what carries it, and at the map.
  void WakeAll();
  void Wake(Particle& particle);
  void MoveTo(Particle& particle, Vec2 position);
  // Sent on by hand over the next step (MovePosition), not put there at once (Teleport).
  void Walk(Particle& particle, Vec2 position);

  // Each pair of a Box2D collider and a particle's collider that overlap now and that the matrix
  // lets meet, where one of the two is a trigger: for the trigger areas given (over every
  // particle collider), and for the colliders given (under the particles' own trigger areas).
  void Sensed(const std::vector<Collider2D*>& areas, const CollisionMatrix& matrix,
              std::vector<std::pair<Collider2D*, Collider2D*>>& out) const;
  void Felt(const std::vector<Collider2D*>& colliders, const CollisionMatrix& matrix,
            std::vector<std::pair<Collider2D*, Collider2D*>>& out) const;
  // Particle colliders in `mask` overlapping the shape where it is.
  void Overlapping(const b2Shape& shape, const b2Transform& where, LayerMask mask, bool include_triggers,
                   std::vector<Collider2D*>& out) const;
  // The layers that the particles' own trigger areas meet: what Felt needs to be given.
  LayerMask FeltLayers(const CollisionMatrix& matrix) const;

  template <class F>
  void ForEachBinding(F&& f) {
    for (const auto& particle : particles_) f(*particle->binding);
  }

  std::size_t Count() const { return particles_.size(); }
  std::size_t AwakeCount() const;

 private:
  void Refit(Particle& particle);
  void Advance(Particle& particle, const b2World& world, float dt, LayerMask meets);
  void PlaceInColumn(Particle& particle);
  void TakeFromColumn(Particle& particle);
  void Recolumn(Particle& particle);
  void LearnMap(const b2World& world);
  template <class Visit>
  void ForEachNear(const b2AABB& bounds, Visit&& visit) const;
  template <class Wanted, class Found>
  void ForEachTouching(const b2Shape& shape, const b2Transform& where, LayerMask mask, Wanted&& wanted,
                       Found&& found) const;

  std::vector<std::unique_ptr<Particle>> particles_;
  std::unordered_map<std::int32_t, std::vector<Particle*>> columns_;
  float widest_half_ = 0.0f;  // how far any particle reaches beyond its column's centre line
  std::vector<MapPiece> pieces_in_the_way_;  // kept between steps: no allocation per particle
  // The map's static pieces, learnt again after it changes: a handful, looked through in a row
  // faster than Box2D's tree is walked for every moving particle.
  std::vector<KnownMapPiece> map_;
  bool map_stale_ = true;
  LayerMask layers_ = 0;          // every layer a particle's piece has been on
  LayerMask trigger_layers_ = 0;  // every layer a particle's trigger piece has been on
};

}  // namespace engine::physics_detail
