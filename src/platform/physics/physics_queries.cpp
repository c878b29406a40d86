/*
 * Answers overlap and ray queries with colliders, filtered by layer and trigger. Box2D finds the
 * candidate fixtures and calls back once for each; Wanted screens them and the callback object
 * gathers the result. Overlap also asks the particles, which Box2D does not hold, while Raycast
 * tests Box2D fixtures only. Both apply pending work before they read the world.
 */
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/world_core.h"

namespace engine::physics_detail {
namespace {

bool Wanted(const b2Fixture& fixture, LayerMask mask, bool include_triggers) {
  const Collider2D* collider = ColliderOf(&fixture);
  if (collider == nullptr || collider->gameObject().IsRemoved()) return false;
  if (fixture.IsSensor() && !include_triggers) return false;
  return (LayerBit(collider->layer()) & mask) != 0;
}

// Box2D offers fixtures by their bounds alone, so each is tested here for a true overlap.
// Returning true keeps the search going.
class OverlapQuery : public b2QueryCallback {
 public:
  OverlapQuery(const b2Shape& shape, const b2Transform& where, LayerMask mask, bool include_triggers)
      : shape_(shape), where_(where), mask_(mask), include_triggers_(include_triggers) {}

  bool ReportFixture(b2Fixture* fixture) override {
    if (!Wanted(*fixture, mask_, include_triggers_)) return true;
    const b2Shape& other = *fixture->GetShape();
    for (int32 child = 0; child < other.GetChildCount(); ++child) {
      if (b2TestOverlap(&shape_, 0, &other, child, where_, fixture->GetBody()->GetTransform())) {
        found.push_back(ColliderOf(fixture));
        // One touching child is enough; going on could list the collider again.
        break;
      }
    }
    return true;
  }

  std::vector<Collider2D*> found;

 private:
  const b2Shape& shape_;
  const b2Transform& where_;
  LayerMask mask_;
  bool include_triggers_;
};

// Keeps the closest wanted hit. Box2D reports hits in no set order, so each one accepted shortens
// the ray to its own fraction.
class NearestHit : public b2RayCastCallback {
 public:
  NearestHit(LayerMask mask, bool include_triggers) : mask_(mask), include_triggers_(include_triggers) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!Wanted(*fixture, mask_, include_triggers_)) return -1.0f;  // look past it
    // Equal fractions: keep the collider that entered the world first, whatever Box2D's order.
    Collider2D* collider = ColliderOf(fixture);
    if (hit && fraction == fraction_ && collider->physicsId() > hit->collider->physicsId()) return fraction;
    hit = RaycastHit2D{collider, FromB2(point), FromB2(normal), 0.0f};
    fraction_ = fraction;
    return fraction;  // only nearer hits from here on
  }

  std::optional<RaycastHit2D> hit;
  float fraction_ = 1.0f;

 private:
  LayerMask mask_;
  bool include_triggers_;
};

}  // namespace

std::vector<Collider2D*> WorldCore::Overlap(const b2Shape& shape, const b2Transform& where, LayerMask mask,
                                            bool include_triggers) {
  ApplyPending();
  b2AABB bounds;
  shape.ComputeAABB(&bounds, where, 0);
  OverlapQuery query(shape, where, mask, include_triggers);
  world_.QueryAABB(&query, bounds);
  particles_.Overlapping(shape, where, mask, include_triggers, query.found);
  auto by_id = [](const Collider2D* x, const Collider2D* y) { return x->physicsId() < y->physicsId(); };
  std::sort(query.found.begin(), query.found.end(), by_id);
  // A collider with several touching fixtures is found once for each. The sort has put these
  // repeats side by side, which std::unique needs, and gives the result a stable order.
  query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
  return std::move(query.found);
}

std::optional<RaycastHit2D> WorldCore::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                               bool include_triggers) {
  const float length = direction.Length();
  // Written as !(x > 0) so that NaN is turned away along with zero and negative values.
  if (!IsFinite(origin) || !(length > 0.0f) || !std::isfinite(length) || !(distance > 0.0f) || !std::isfinite(distance)) {
    return std::nullopt;
  }
  ApplyPending();
  // The direction need not be a unit vector: (0, -2) with distance 5 has length 2, so the ray ends
  // 5 below the origin. A hit at fraction 0.4 is then 2 away.
  const Vec2 end = origin + direction * (distance / length);
  NearestHit nearest(mask, include_triggers);
  world_.RayCast(&nearest, ToB2(origin), ToB2(end));
  if (nearest.hit) nearest.hit->distance = nearest.fraction_ * distance;
  return nearest.hit;
}

}  // namespace engine::physics_detail
