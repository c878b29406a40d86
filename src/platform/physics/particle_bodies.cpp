#include "platform/physics/particle_bodies.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/one_way_platforms.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine::physics_detail {
namespace {

// Far enough for any map; beyond it a particle counts as being at its edge (no overflow).
constexpr float kFarthestColumn = 1.0e6f;
// More columns than this in one query: look at every column instead.
constexpr std::int32_t kMostColumnsWalked = 256;

std::int32_t ColumnOf(float x) {
  const float column = std::floor(std::clamp(x, -kFarthestColumn, kFarthestColumn) / ParticleBodies::kColumnWidth);
  return static_cast<std::int32_t>(column);
}

void PieceBounds(const ColliderShape& piece, Vec2& low, Vec2& high) {
  if (piece.kind == ColliderShape::Kind::Circle) {
    low = piece.center - Vec2{piece.radius, piece.radius};
    high = piece.center + Vec2{piece.radius, piece.radius};
    return;
  }
  // A turned box: the bounds of its four corners.
  const float c = std::fabs(std::cos(Radians(piece.angle)));
  const float s = std::fabs(std::sin(Radians(piece.angle)));
  const Vec2 reach{piece.half_size.x * c + piece.half_size.y * s, piece.half_size.x * s + piece.half_size.y * c};
  low = piece.center - reach;
  high = piece.center + reach;
}

// The bounds of the piece itself, without the skin Box2D gives polygons.
b2AABB BoundsWithoutSkin(const b2Fixture& fixture) {
  b2AABB bounds = ShapeBounds(fixture);
  if (fixture.GetType() == b2Shape::e_polygon) {
    const float skin = fixture.GetShape()->m_radius;
    bounds.lowerBound += b2Vec2(skin, skin);
    bounds.upperBound -= b2Vec2(skin, skin);
  }
  return bounds;
}

bool Apart(float low_a, float high_a, float low_b, float high_b) { return high_a <= low_b || high_b <= low_a; }

// An area that is an upright box: against an upright box or a circle, the distance between
// the two is plain arithmetic, and Box2D's own test is needed only within a hair of touching.
struct UprightBox {
  bool upright = false;
  b2AABB core{};  // without the skin
  float skin = 0.0f;
};

UprightBox UprightBoxOf(const b2Shape& shape, const b2Transform& where) {
  if (shape.GetType() != b2Shape::e_polygon || where.q.s != 0.0f || where.q.c != 1.0f) return {};
  const auto& polygon = static_cast<const b2PolygonShape&>(shape);
  if (polygon.m_count != 4) return {};
  b2Vec2 low = polygon.m_vertices[0];
  b2Vec2 high = low;
  for (int32 i = 1; i < 4; ++i) {
    low = b2Min(low, polygon.m_vertices[i]);
    high = b2Max(high, polygon.m_vertices[i]);
  }
  for (int32 i = 0; i < 4; ++i) {
    const b2Vec2 v = polygon.m_vertices[i];
    if ((v.x != low.x && v.x != high.x) || (v.y != low.y && v.y != high.y)) return {};
  }
  return {true, {low + where.p, high + where.p}, polygon.m_radius};
}

enum class Verdict { Apart, Overlapping, TooCloseToTell };

// Far beyond the rounding of Box2D's distance test at the field's coordinates.
constexpr float kSureMargin = 1.0e-3f;

// `gap`: how far apart the two cores are; `reach`: how close they may come and still overlap.
Verdict Judge(float gap, float reach) {
  if (gap > reach + kSureMargin) return Verdict::Apart;
  if (gap < reach - kSureMargin) return Verdict::Overlapping;
  return Verdict::TooCloseToTell;
}

// The distance from the upright box's core to a point, or to another upright core.
float GapTo(const b2AABB& core, b2Vec2 low, b2Vec2 high) {
  const float x = std::max({core.lowerBound.x - high.x, low.x - core.upperBound.x, 0.0f});
  const float y = std::max({core.lowerBound.y - high.y, low.y - core.upperBound.y, 0.0f});
  return std::sqrt(x * x + y * y);
}

// Whether the collider's own pieces, where its particle is, overlap the shape, as Box2D tests a
// sensor: a capsule is felt by its round ends, not by its bounds.
bool Touches(const b2Shape& shape, const b2Transform& where, const UprightBox& upright, const ParticlePiece& piece,
             Vec2 position) {
  const b2Transform here(b2Vec2_zero, b2Rot(0.0f));
  for (const ColliderShape& part : piece.shapes) {
    if (part.kind == ColliderShape::Kind::Circle) {
      b2CircleShape circle;
      circle.m_p = ToB2(position + part.center);
      circle.m_radius = std::max(part.radius, 0.005f);
      const Verdict verdict = upright.upright ? Judge(GapTo(upright.core, circle.m_p, circle.m_p), upright.skin + circle.m_radius)
                                              : Verdict::TooCloseToTell;
      if (verdict == Verdict::Overlapping) return true;
      if (verdict == Verdict::TooCloseToTell && b2TestOverlap(&shape, 0, &circle, 0, where, here)) return true;
      continue;
    }
    const Vec2 half{std::max(part.half_size.x, 0.005f), std::max(part.half_size.y, 0.005f)};
    const Vec2 center = position + part.center;
    Verdict verdict = Verdict::TooCloseToTell;
    if (upright.upright && part.angle == 0.0f) {
      verdict = Judge(GapTo(upright.core, ToB2(center - half), ToB2(center + half)), upright.skin + b2_polygonRadius);
    }
    if (verdict == Verdict::Overlapping) return true;
    if (verdict == Verdict::Apart) continue;
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, ToB2(center), Radians(part.angle));
    if (b2TestOverlap(&shape, 0, &box, 0, where, here)) return true;
  }
  return false;
}

// Farther apart than this, two shapes cannot touch, whatever Box2D's skins add to them.
bool FarApart(const b2AABB& a, Vec2 low, Vec2 high) {
  constexpr float kReach = b2_polygonRadius + b2_linearSlop;
  return a.upperBound.x + kReach < low.x || high.x + kReach < a.lowerBound.x || a.upperBound.y + kReach < low.y ||
         high.y + kReach < a.lowerBound.y;
}

bool Usable(const ParticlePiece& piece, LayerMask mask) {
  const Collider2D& collider = *piece.collider;
  return (LayerBit(collider.layer()) & mask) != 0 && !collider.gameObject().IsRemoved();
}

}  // namespace

void ParticleBodies::Add(BodyBinding& binding) {
  auto particle = std::make_unique<Particle>();
  particle->binding = &binding;
  particle->position = binding.object->position();
  if (!IsFinite(particle->position)) {
    const std::string& name = binding.object->name();
    LogOnce("physics-bad-pose:" + name, "physics: \"" + name + "\" has no finite position; placed at 0, 0");
    particle->position = {};
  }
  particle->stepped_from = particle->position;
  particle->velocity = binding.rigidbody->velocity_;
  particle->force = binding.rigidbody->pending_force_;
  binding.rigidbody->pending_force_ = {};
  binding.particle = particle.get();
  binding.synced_position = binding.object->position();
  binding.synced_rotation = binding.object->rotation();
  particle->index = particles_.size();
  PlaceInColumn(*particle);
  particles_.push_back(std::move(particle));
}

void ParticleBodies::Remove(BodyBinding& binding) {
  Particle* particle = binding.particle;
  if (particle == nullptr) return;
  binding.rigidbody->velocity_ = particle->velocity;
  TakeFromColumn(*particle);
  const std::size_t index = particle->index;
  binding.particle = nullptr;
  particles_[index] = std::move(particles_.back());
  particles_[index]->index = index;
  particles_.pop_back();
}

void ParticleBodies::Attach(BodyBinding& binding, Collider2D& collider, const ColliderShapes& shapes) {
  Particle& particle = *binding.particle;
  ParticlePiece piece;
  piece.collider = &collider;
  piece.shapes = shapes;
  bool first = true;
  for (const ColliderShape& shape : shapes) {
    Vec2 low;
    Vec2 high;
    PieceBounds(shape, low, high);
    if (!IsFinite(low) || !IsFinite(high)) continue;
    if (first || low.y < piece.low.y) {
      piece.round_bottom = shape.kind == ColliderShape::Kind::Circle;
      piece.foot = shape.center;
      piece.foot_radius = shape.radius;
    }
    if (shape.kind == ColliderShape::Kind::Box && (!piece.has_underside || low.y < piece.underside_low.y)) {
      piece.has_underside = true;
      piece.underside_low = low;
      piece.underside_high = high;
    }
    piece.low = first ? low : Vec2{std::min(piece.low.x, low.x), std::min(piece.low.y, low.y)};
    piece.high = first ? high : Vec2{std::max(piece.high.x, high.x), std::max(piece.high.y, high.y)};
    first = false;
  }
  if (first) return;  // nothing finite to stand for it
  particle.pieces.push_back(piece);
  layers_ |= LayerBit(collider.layer());
  if (collider.isTrigger()) trigger_layers_ |= LayerBit(collider.layer());
  Refit(particle);
}

void ParticleBodies::Detach(BodyBinding& binding, Collider2D& collider) {
  Particle* particle = binding.particle;
  if (particle == nullptr) return;
  std::erase_if(particle->pieces, [&](const ParticlePiece& p) { return p.collider == &collider; });
  Refit(*particle);
}

// The body's box is the bounds of its solid pieces; triggers on a particle sense nothing.
void ParticleBodies::Refit(Particle& particle) {
  bool first = true;
  particle.friction = 0.0f;
  for (const ParticlePiece& piece : particle.pieces) {
    if (piece.collider->isTrigger()) continue;
    if (first || piece.low.y < particle.low.y) {
      particle.round_bottom = piece.round_bottom;
      particle.foot = piece.foot;
      particle.foot_radius = piece.foot_radius;
      particle.has_underside = piece.has_underside;
      particle.underside_low = piece.underside_low;
      particle.underside_high = piece.underside_high;
    }
    particle.low = first ? piece.low : Vec2{std::min(particle.low.x, piece.low.x), std::min(particle.low.y, piece.low.y)};
    particle.high = first ? piece.high : Vec2{std::max(particle.high.x, piece.high.x), std::max(particle.high.y, piece.high.y)};
    const float friction = piece.collider->friction();
    particle.friction = std::max(particle.friction, std::isfinite(friction) ? std::max(friction, 0.0f) : 0.0f);
    first = false;
  }
  if (first) {
    particle.low = particle.high = {};
    particle.has_underside = false;
  }
  widest_half_ = std::max({widest_half_, std::fabs(particle.low.x), std::fabs(particle.high.x)});
  Wake(particle);
}

void ParticleBodies::Wake(Particle& particle) { particle.resting = false; }

void ParticleBodies::WakeAll() {
  for (const auto& particle : particles_) particle->resting = false;
  map_stale_ = true;
}


void ParticleBodies::LearnMap(const b2World& world) {
  map_.clear();
  for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
    if (body->GetType() != b2_staticBody) continue;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
      const Collider2D* collider = ColliderOf(fixture);
      if (fixture->IsSensor() || collider == nullptr) continue;
      KnownMapPiece known;
      known.collider = collider;
      known.reach = ShapeBounds(*fixture);
      known.reach.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
      known.reach.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
      known.piece = {BoundsWithoutSkin(*fixture), fixture->GetFriction(), IsOneWayPlatform(*fixture)};
      map_.push_back(known);
    }
  }
  map_stale_ = false;
}

void ParticleBodies::MoveTo(Particle& particle, Vec2 position) {
  particle.stepped_from = position;
  Walk(particle, position);
}

void ParticleBodies::Walk(Particle& particle, Vec2 position) {
  particle.position = position;
  particle.binding->synced_position = particle.binding->object->position();
  Recolumn(particle);
  Wake(particle);
}

std::size_t ParticleBodies::AwakeCount() const {
  return static_cast<std::size_t>(std::count_if(particles_.begin(), particles_.end(), [](const auto& p) { return !p->resting; }));
}

void ParticleBodies::Step(b2World& world, float dt, const CollisionMatrix& matrix) {
  if (map_stale_) LearnMap(world);
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& particle = *particles_[i];
    BodyBinding& binding = *particle.binding;
    GameObject& object = *binding.object;
    // Moved by hand since the last step: it goes on from there.
    const Vec2 placed = object.position();
    if (placed != binding.synced_position && IsFinite(placed)) MoveTo(particle, placed);
    if (particle.resting) continue;
    LayerMask meets = 0;
    for (const ParticlePiece& piece : particle.pieces) {
      if (!piece.collider->isTrigger()) meets |= matrix.MaskOf(piece.collider->layer());
    }
    Advance(particle, world, dt, meets);
    Recolumn(particle);
    object.SetPosition(particle.position);
    binding.synced_position = object.position();
  }
}

// One step as Box2D takes it (velocity from gravity and forces, the speed limit, then the move),
// then the map's pieces in the way: the sides of solid ones first, then what it lands on or
// bumps its head against. A one-way platform carries only what comes down onto it from above.
void ParticleBodies::Advance(Particle& particle, const b2World& world, float dt, LayerMask meets) {
  const Rigidbody2D& rigidbody = *particle.binding->rigidbody;
  const float mass = rigidbody.mass_ > 0.0f && std::isfinite(rigidbody.mass_) ? rigidbody.mass_ : 1.0f;
  const float inv_mass = 1.0f / mass;
  const Vec2 gravity = FromB2(world.GetGravity());
  Vec2 v = particle.velocity;
  v += (gravity * (rigidbody.gravity_scale_ * mass) + particle.force) * (dt * inv_mass);
  particle.force = {};
  const Vec2 translation = v * dt;
  const float squared = translation.x * translation.x + translation.y * translation.y;
  if (squared > b2_maxTranslationSquared) v = v * (b2_maxTranslation / std::sqrt(squared));
  if (!IsFinite(v)) v = {};

  Vec2 from = particle.position;
  Vec2 to = from + v * dt;
  const Vec2 low = particle.low;
  const Vec2 high = particle.high;
  b2AABB swept;
  swept.lowerBound = ToB2(Vec2{std::min(from.x, to.x) + low.x - kRestingGap, std::min(from.y, to.y) + low.y - kRestingGap});
  swept.upperBound = ToB2(Vec2{std::max(from.x, to.x) + high.x + kRestingGap, std::max(from.y, to.y) + high.y + kRestingGap});
  std::vector<MapPiece>& in_the_way = pieces_in_the_way_;
  in_the_way.clear();
  for (const KnownMapPiece& known : map_) {
    if ((LayerBit(known.collider->layer()) & meets) == 0 || !b2TestOverlap(known.reach, swept)) continue;
    if (known.collider->gameObject().IsRemoved()) continue;
    in_the_way.push_back(known.piece);
  }

  constexpr float kTolerance = OneWayPlatforms::kTolerance;
  // Inside a solid piece (put there by hand, or the piece appeared around it): out over its top.
  for (const MapPiece& piece : in_the_way) {
    if (piece.one_way || Apart(from.x + low.x, from.x + high.x, piece.bounds.lowerBound.x, piece.bounds.upperBound.x)) continue;
    const float top = piece.bounds.upperBound.y;
    if (Apart(from.y + low.y, from.y + high.y, piece.bounds.lowerBound.y + kTolerance, top - kTolerance)) continue;
    from.y = top + kRestingGap - low.y;
    to.y = std::max(to.y, from.y);
    v.y = std::max(v.y, 0.0f);
  }
  // Sideways into the side of a solid piece: stop a gap short of it.
  for (const MapPiece& piece : in_the_way) {
    if (piece.one_way) continue;
    if (Apart(from.y + low.y, from.y + high.y, piece.bounds.lowerBound.y + kTolerance, piece.bounds.upperBound.y - kTolerance)) continue;
    if (v.x > 0.0f && from.x + high.x <= piece.bounds.lowerBound.x + kTolerance && to.x + high.x + kRestingGap > piece.bounds.lowerBound.x) {
      to.x = std::max(from.x, piece.bounds.lowerBound.x - kRestingGap - high.x);
      v.x = 0.0f;
    } else if (v.x < 0.0f && from.x + low.x >= piece.bounds.upperBound.x - kTolerance && to.x + low.x - kRestingGap < piece.bounds.upperBound.x) {
      to.x = std::min(from.x, piece.bounds.upperBound.x + kRestingGap - low.x);
      v.x = 0.0f;
    }
  }

  // Down onto the highest top it crosses, or up against the lowest underside.
  const MapPiece* carrier = nullptr;
  float landing = 0.0f;
  const float gap = particle.round_bottom ? kRoundRestingGap : kRestingGap;
  bool rounding = false;
  bool on_underside = false;
  float underside_held = 0.0f;
  const float bottom = from.y + low.y;
  // Whether the round part is over a piece is judged where the step began: a walk by hand past
  // an edge leaves the body carried for that step, as Box2D's contact from before the step does.
  const float foot_at_start = particle.stepped_from.x + particle.foot.x;
  for (const MapPiece& piece : in_the_way) {
    if (Apart(to.x + low.x, to.x + high.x, piece.bounds.lowerBound.x, piece.bounds.upperBound.x)) continue;
    const float top = piece.bounds.upperBound.y;
    const float foot = to.x + particle.foot.x;
    const bool over = !particle.round_bottom ||
                      (foot_at_start >= piece.bounds.lowerBound.x && foot_at_start <= piece.bounds.upperBound.x);
    // Come down past the round part, the box above it lands on the corner.
    if (!over && v.y <= 0.0f && particle.round_bottom && particle.has_underside &&
        !Apart(to.x + particle.underside_low.x, to.x + particle.underside_high.x, piece.bounds.lowerBound.x,
               piece.bounds.upperBound.x) &&
        from.y + particle.underside_low.y >= top - kTolerance && to.y + particle.underside_low.y <= top + kRestingGap) {
      const float held = top + kRestingGap - particle.underside_low.y;
      if (!on_underside || held > underside_held) underside_held = held;
      on_underside = true;
    }
    if (!over && v.y <= 0.0f && bottom >= top - kTolerance) {
      // Round past the edge: held on the corner while it is under the round part.
      const float past = foot < piece.bounds.lowerBound.x ? piece.bounds.lowerBound.x - foot : foot - piece.bounds.upperBound.x;
      const float r = particle.foot_radius;
      if (past < r) {
        const float held = top + gap + std::sqrt(r * r - past * past) - particle.foot.y;
        if (to.y < held) {
          to.y = held;
          v.y = 0.0f;
          // Gravity along the curve pushes it outwards.
          const float outwards = foot < piece.bounds.lowerBound.x ? -1.0f : 1.0f;
          v.x += outwards * -gravity.y * rigidbody.gravity_scale_ * (past / r) * dt;
          rounding = true;
        }
      }
      continue;
    }
    if (v.y <= 0.0f) {
      if (over && bottom >= top - kTolerance && to.y + low.y <= top + gap && (carrier == nullptr || top > landing)) {
        carrier = &piece;
        landing = top;
      }
    } else if (!piece.one_way && from.y + high.y <= piece.bounds.lowerBound.y + kTolerance &&
               to.y + high.y + kRestingGap > piece.bounds.lowerBound.y) {
      to.y = std::min(to.y, std::max(from.y, piece.bounds.lowerBound.y - kRestingGap - high.y));
      v.y = 0.0f;
    }
  }
  if (carrier == nullptr && on_underside && to.y <= underside_held) {
    to.y = underside_held;
    v.y = 0.0f;
    rounding = true;
  }
  if (carrier != nullptr) {
    to.y = landing + gap - low.y;
    // Friction as Box2D mixes it: the landing's push on the ground limits how much sideways
    // speed it takes away.
    const float mixed = std::sqrt(particle.friction * carrier->friction);
    const float taken = std::min(std::fabs(v.x), mixed * -v.y);
    v.x = v.x > 0.0f ? v.x - taken : v.x + taken;
    v.y = 0.0f;
  }
  particle.position = IsFinite(to) ? to : from;
  particle.stepped_from = particle.position;
  particle.velocity = v;
  particle.resting = carrier != nullptr && !rounding && v.x == 0.0f && rigidbody.sleeping_allowed_;
}

void ParticleBodies::PlaceInColumn(Particle& particle) {
  // Trigger areas look for it where it meets them.
  particle.column = ColumnOf(particle.stepped_from.x);
  std::vector<Particle*>& column = columns_[particle.column];
  particle.slot = column.size();
  column.push_back(&particle);
}

void ParticleBodies::Recolumn(Particle& particle) {
  if (ColumnOf(particle.stepped_from.x) == particle.column) return;
  TakeFromColumn(particle);
  PlaceInColumn(particle);
}

void ParticleBodies::TakeFromColumn(Particle& particle) {
  auto found = columns_.find(particle.column);
  if (found == columns_.end()) return;
  std::vector<Particle*>& column = found->second;
  column[particle.slot] = column.back();
  column[particle.slot]->slot = particle.slot;
  column.pop_back();
}

template <class Visit>
void ParticleBodies::ForEachNear(const b2AABB& bounds, Visit&& visit) const {
  const std::int32_t first = ColumnOf(bounds.lowerBound.x - widest_half_);
  const std::int32_t last = ColumnOf(bounds.upperBound.x + widest_half_);
  if (static_cast<std::int64_t>(last) - first > kMostColumnsWalked) {
    for (const auto& [key, column] : columns_) {
      for (const Particle* p : column) visit(*p);
    }
    return;
  }
  for (std::int32_t c = first; c <= last; ++c) {
    auto found = columns_.find(c);
    if (found == columns_.end()) continue;
    for (const Particle* p : found->second) visit(*p);
  }
}

// Each particle piece on a layer of `mask` that `wanted` accepts and that overlaps the shape
// where it is now.
template <class Wanted, class Found>
void ParticleBodies::ForEachTouching(const b2Shape& shape, const b2Transform& where, LayerMask mask, Wanted&& wanted,
                                     Found&& found) const {
  b2AABB bounds;
  shape.ComputeAABB(&bounds, where, 0);
  const UprightBox upright = UprightBoxOf(shape, where);
  ForEachNear(bounds, [&](const Particle& particle) {
    for (const ParticlePiece& piece : particle.pieces) {
      if (!wanted(piece) || !Usable(piece, mask)) continue;
      if (FarApart(bounds, particle.stepped_from + piece.low, particle.stepped_from + piece.high)) continue;
      if (Touches(shape, where, upright, piece, particle.stepped_from)) found(*piece.collider);
    }
  });
}

void ParticleBodies::Sensed(const std::vector<Collider2D*>& areas, const CollisionMatrix& matrix,
                            std::vector<std::pair<Collider2D*, Collider2D*>>& out) const {
  if (particles_.empty()) return;
  for (Collider2D* area : areas) {
    const LayerMask mask = matrix.MaskOf(area->layer()) & layers_;
    if (mask == 0 || area->gameObject().IsRemoved()) continue;
    for (const b2Fixture* fixture : area->binding_->fixtures) {
      ForEachTouching(*fixture->GetShape(), fixture->GetBody()->GetTransform(), mask,
                      [](const ParticlePiece&) { return true; },
                      [&](Collider2D& collider) { out.emplace_back(area, &collider); });
    }
  }
}

LayerMask ParticleBodies::FeltLayers(const CollisionMatrix& matrix) const {
  LayerMask felt = 0;
  for (std::size_t i = 0; i < kPhysicsLayerCount; ++i) {
    const auto layer = static_cast<PhysicsLayer>(i);
    if ((trigger_layers_ & LayerBit(layer)) != 0) felt |= matrix.MaskOf(layer);
  }
  return felt;
}

void ParticleBodies::Felt(const std::vector<Collider2D*>& colliders, const CollisionMatrix& matrix,
                          std::vector<std::pair<Collider2D*, Collider2D*>>& out) const {
  if (particles_.empty() || trigger_layers_ == 0) return;
  for (Collider2D* solid : colliders) {
    const LayerMask mask = matrix.MaskOf(solid->layer()) & trigger_layers_;
    if (mask == 0 || solid->gameObject().IsRemoved()) continue;
    for (const b2Fixture* fixture : solid->binding_->fixtures) {
      ForEachTouching(*fixture->GetShape(), fixture->GetBody()->GetTransform(), mask,
                      [](const ParticlePiece& piece) { return piece.collider->isTrigger(); },
                      [&](Collider2D& collider) { out.emplace_back(solid, &collider); });
    }
  }
}

void ParticleBodies::Overlapping(const b2Shape& shape, const b2Transform& where, LayerMask mask, bool include_triggers,
                                 std::vector<Collider2D*>& out) const {
  if (particles_.empty() || (mask & layers_) == 0) return;
  ForEachTouching(shape, where, mask,
                  [&](const ParticlePiece& piece) { return include_triggers || !piece.collider->isTrigger(); },
                  [&](Collider2D& collider) { out.push_back(&collider); });
}

}  // namespace engine::physics_detail
