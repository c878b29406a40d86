/*
 * Keeps a Box2D world and a set of particles in line with the scene's collider and rigidbody
 * components. Changes are queued in dirty_ and pending_bodies_, and ApplyPending turns them into
 * bodies first and fixtures second. Each collider is attached to the nearest live body at or above
 * its object, or else to a static body of its own. BodyBinding and ColliderBinding hold the links
 * in both directions, so whatever destroys a body or fixture must clear both sides and the lists
 * that point at them. Step then simulates, writes poses back to the objects and reports contacts
 * last.
 */
#include "platform/physics/world_core.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine::physics_detail {
namespace {

// Box2D cannot build a piece with no area; smaller sizes are raised to these.
constexpr float kMinHalfSize = 0.005f;
constexpr float kMinRadius = 0.005f;
// The amount cancels out for bodies with a Rigidbody2D, as UpdateMass rescales the total, but it
// must be above zero or the shapes would give no inertia to scale.
constexpr float kSolidDensity = 1.0f;

// Particle is listed only to complete the switch; CreateBody hands particles over before it gets
// here.
b2BodyType ToB2Type(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic:
    case BodyType::Particle: break;
  }
  return b2_dynamicBody;
}

bool HasSensor(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
    if (f->IsSensor()) return true;
  }
  return false;
}

// Returns null for a piece with a value that is not finite, which the caller must skip. The
// definition is taken by value because its shape pointer is set to a local; Box2D copies the
// shape, so the local may go afterwards. A box half-size of 0.001 is raised to 0.005.
b2Fixture* CreateFixture(b2Body& body, const ColliderShape& piece, b2FixtureDef def) {
  if (!IsFinite(piece.center)) return nullptr;
  if (piece.kind == ColliderShape::Kind::Circle) {
    if (!std::isfinite(piece.radius)) return nullptr;
    b2CircleShape circle;
    circle.m_p = ToB2(piece.center);
    circle.m_radius = std::max(piece.radius, kMinRadius);
    def.shape = &circle;
    return body.CreateFixture(&def);
  }
  if (!IsFinite(piece.half_size) || !std::isfinite(piece.angle)) return nullptr;
  b2PolygonShape box;
  box.SetAsBox(std::max(piece.half_size.x, kMinHalfSize), std::max(piece.half_size.y, kMinHalfSize),
               ToB2(piece.center), Radians(piece.angle));
  def.shape = &box;
  return body.CreateFixture(&def);
}

}  // namespace

WorldCore::WorldCore() : world_(ToB2(PhysicsWorld::kDefaultGravity)) { world_.SetContactListener(&one_way_); }

WorldCore::~WorldCore() {
  // The scene takes its objects down before its services, so nothing should be left; if
  // something is, it forgets this world instead of reaching into it later.
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->id_ = 0;
    c->binding_->home = nullptr;
    c->binding_->fixtures.clear();
    c->binding_->static_body.reset();
    c->binding_->dirty = false;
    c->binding_->area = false;
    c->binding_->listed_layer = -1;
  }
  for (b2Body* b = world_.GetBodyList(); b != nullptr; b = b->GetNext()) {
    BodyBinding* binding = BindingOf(b);
    if (binding == nullptr || binding->rigidbody == nullptr) continue;
    binding->rigidbody->world_ = nullptr;
    binding->body = nullptr;
    binding->colliders.clear();
  }
  particles_.ForEachBinding([](BodyBinding& binding) {
    binding.rigidbody->world_ = nullptr;
    binding.colliders.clear();
  });
  // Bodies still queued have no Box2D body yet, so the walk over the body list does not meet them.
  for (Rigidbody2D* rb : pending_bodies_) rb->world_ = nullptr;
  world_.SetContactListener(nullptr);
}

// Does nothing for a zero, negative, infinite or NaN dt. The order matters: queued changes and
// hand-made moves go in before anything is sensed or solved, and poses are written back before the
// report, so contact handlers find the objects at their new positions.
void WorldCore::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  ApplyPending();
  FollowTransforms(dt);
  // Where things stand before the step, as Box2D tests its own sensors in the step.
  SenseParticles();
  // Must precede the Box2D step, since the contact listener is called from inside it.
  one_way_.SetStep(dt);
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  particles_.Step(world_, dt, matrix_);
  EndGlides();
  WriteBackTransforms();
  ReleaseFinishedDrops();
  reporter_.Report(world_, sensed_);
}

void WorldCore::SenseParticles() {
  sensed_.clear();
  particles_.Sensed(areas_, matrix_, sensed_);
  // Only the lists of layers in this mask are handed on, so the colliders of the other layers are
  // not visited.
  const LayerMask felt = particles_.FeltLayers(matrix_);
  for (std::size_t i = 0; i < kPhysicsLayerCount; ++i) {
    if ((felt & LayerBit(static_cast<PhysicsLayer>(i))) != 0) particles_.Felt(by_layer_[i], matrix_, sensed_);
  }
}

// Registers the collider at once but only queues its fixtures, so it takes part in the simulation
// after the next ApplyPending. A second call while it is in this world changes nothing.
void WorldCore::AddCollider(Collider2D& collider) {
  if (collider.world_ == this) return;
  collider.world_ = this;
  collider.id_ = next_id_++;
  // An id of 0 marks a collider outside the world, so the counter skips it when it wraps around.
  if (next_id_ == 0) next_id_ = 1;
  collider.index_ = colliders_.size();
  colliders_.push_back(&collider);
  if (!collider.binding_) collider.binding_ = std::make_unique<ColliderBinding>();
  ColliderChanged(collider);
}

// Takes the collider out of every list before the reporter runs, so that handlers meet a world
// that no longer holds it.
void WorldCore::RemoveCollider(Collider2D& collider, bool tell) {
  if (collider.world_ != this) return;
  DetachFixtures(collider, /*keep_static_body=*/false);
  if (collider.binding_->dirty) {
    std::erase(dirty_, &collider);
    collider.binding_->dirty = false;
  }
  Collider2D* last = colliders_.back();
  // Fills the gap with the last entry to avoid shifting the rest: removing index 1 of five moves
  // the one at index 4 there and updates its index_. If the collider is itself the last, both
  // writes change nothing. The list therefore does not stay in order of entry.
  colliders_[collider.index_] = last;
  last->index_ = collider.index_;
  colliders_.pop_back();
  collider.world_ = nullptr;
  collider.id_ = 0;
  // Last: the handlers may switch things on and off again.
  if (tell) {
    reporter_.Forget(collider);
  } else {
    reporter_.Drop(collider);
  }
}

// The dirty flag keeps a collider in the queue once, however many of its properties change before
// the next rebuild.
void WorldCore::ColliderChanged(Collider2D& collider) {
  if (collider.world_ != this || collider.binding_->dirty) return;
  collider.binding_->dirty = true;
  dirty_.push_back(&collider);
}

// Queues the body; the object keeps its stored velocity until ApplyPending creates it. Colliders
// not in this world are passed over by ColliderChanged.
void WorldCore::AddBody(Rigidbody2D& rigidbody) {
  if (rigidbody.world_ == this) return;
  rigidbody.world_ = this;
  if (!rigidbody.binding_) rigidbody.binding_ = std::make_unique<BodyBinding>();
  rigidbody.binding_->rigidbody = &rigidbody;
  rigidbody.binding_->object = &rigidbody.gameObject();
  pending_bodies_.push_back(&rigidbody);
  // Colliders below that already sit elsewhere (static, or on an outer body) come over.
  for (Collider2D* c : rigidbody.gameObject().GetComponentsInChildren<Collider2D>(true)) ColliderChanged(*c);
}

void WorldCore::RemoveBody(Rigidbody2D& rigidbody) {
  if (rigidbody.world_ != this) return;
  std::erase(pending_bodies_, &rigidbody);
  if (rigidbody.binding_->body != nullptr || rigidbody.binding_->particle != nullptr) DestroyBody(*rigidbody.binding_);
  // Cleared after DestroyBody; the colliders it queued are rebuilt later, when FindHome no longer
  // accepts this body.
  rigidbody.world_ = nullptr;
}

void WorldCore::ApplyPending() {
  // Box2D forbids creating or destroying bodies and fixtures during a step, so the queues wait for
  // a later call.
  if (world_.IsLocked()) return;
  // Taken out of the member first, so anything queued during the loop lands in a fresh list and
  // does not disturb the iteration.
  auto bodies = std::move(pending_bodies_);
  pending_bodies_.clear();
  // Bodies come before colliders because FindHome accepts only bodies that exist. The other way
  // round, a new object with both would have its collider put on a static body of its own.
  for (Rigidbody2D* rb : bodies) {
    if (rb->world_ == this && rb->binding_->body == nullptr) CreateBody(*rb);
  }
  auto dirty = std::move(dirty_);
  dirty_.clear();
  for (Collider2D* c : dirty) {
    // Cleared before the rebuild, so a change that comes later can queue the collider again.
    c->binding_->dirty = false;
    if (c->world_ == this) Rebuild(*c);
  }
}

void WorldCore::CreateBody(Rigidbody2D& rigidbody) {
  BodyBinding& binding = *rigidbody.binding_;
  GameObject& object = rigidbody.gameObject();
  if (rigidbody.type_ == BodyType::Particle) {
    particles_.Add(binding);
    return;
  }
  Vec2 position = object.position();
  const float rotation = object.rotation();
  if (!IsFinite(position) || !std::isfinite(rotation)) {
    LogOnce("physics-bad-pose:" + object.name(), "physics: \"" + object.name() + "\" has no finite position; placed at 0, 0");
    position = {};
  }
  b2BodyDef def;
  def.type = ToB2Type(rigidbody.type_);
  def.position = ToB2(position);
  def.angle = Radians(std::isfinite(rotation) ? rotation : 0.0f);
  def.linearVelocity = ToB2(rigidbody.velocity_);
  def.gravityScale = rigidbody.gravity_scale_;
  def.fixedRotation = rigidbody.fixed_rotation_;
  def.allowSleep = rigidbody.sleeping_allowed_;
  // The way back from a Box2D body to its binding. The binding must therefore stay at this address
  // for as long as the body lives.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&binding);
  binding.body = world_.CreateBody(&def);
  binding.synced_position = object.position();
  binding.synced_rotation = object.rotation();
  UpdateMass(binding);
  if (rigidbody.pending_force_ != Vec2{}) {
    binding.body->ApplyForceToCenter(ToB2(rigidbody.pending_force_), true);
    // Handed over once; left in place, it would push again whenever the body is recreated.
    rigidbody.pending_force_ = {};
  }
}

// Ends either form of body. Its colliders are only queued here, not rebuilt, so the list being
// walked does not change underneath the loop.
void WorldCore::DestroyBody(BodyBinding& binding) {
  if (binding.particle != nullptr) {
    for (Collider2D* c : binding.colliders) {
      c->binding_->home = nullptr;
      ColliderChanged(*c);
    }
    binding.colliders.clear();
    particles_.Remove(binding);
    return;
  }
  // Kept so that a body created later for the same component carries on at this speed.
  if (binding.rigidbody != nullptr) binding.rigidbody->velocity_ = FromB2(binding.body->GetLinearVelocity());
  // Destroying the body takes its fixtures; the colliders still in the world find a new home.
  for (Collider2D* c : binding.colliders) {
    // Forgotten rather than destroyed one by one, as Box2D frees them with the body and the
    // pointers would be left dangling.
    c->binding_->fixtures.clear();
    c->binding_->home = nullptr;
    LeaveAreas(*c);
    ColliderChanged(*c);
  }
  binding.colliders.clear();
  binding.dropping = false;
  // dropping_ and gliding_ hold plain pointers to bindings, so the binding has to leave both when
  // its body goes.
  std::erase(dropping_, &binding);
  binding.gliding = false;
  std::erase(gliding_, &binding);
  world_.DestroyBody(binding.body);
  binding.body = nullptr;
}

// Makes the body for a collider that has no Rigidbody2D at or above it. The binding's rigidbody
// stays null, which is how the other methods tell such a body apart. If the pose is not finite,
// the body stays at Box2D's default of 0, 0 without rotation.
b2Body* WorldCore::CreateStaticBody(BodyBinding& binding) {
  const GameObject& object = *binding.object;
  b2BodyDef def;
  def.type = b2_staticBody;
  const Vec2 position = object.position();
  const float rotation = object.rotation();
  if (IsFinite(position) && std::isfinite(rotation)) {
    def.position = ToB2(position);
    def.angle = Radians(rotation);
  }
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&binding);
  binding.body = world_.CreateBody(&def);
  binding.synced_position = position;
  binding.synced_rotation = rotation;
  return binding.body;
}

// Searches from the collider's own object up through its parents, so the nearest body wins: with
// one on the parent and one on the root, the parent's is used. Bodies that are still queued are
// passed over.
BodyBinding* WorldCore::FindHome(const Collider2D& collider) const {
  for (const GameObject* o = &collider.gameObject(); o != nullptr; o = o->parent()) {
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>()) {
      if (rb->world_ == this && (rb->binding_->body != nullptr || rb->binding_->particle != nullptr)) return rb->binding_.get();
    }
  }
  return nullptr;
}

ColliderShapes WorldCore::ShapesInBodyFrame(const Collider2D& collider, const BodyBinding& home) const {
  const GameObject& object = collider.gameObject();
  ColliderShapes shapes = collider.Shapes(object.lossyScale());
  if (&object == home.object) return shapes;
  // A collider on a child: place its pieces where the child sits relative to the body.
  const Vec2 offset = Rotate(object.position() - home.object->position(), -home.object->rotation());
  const float turn = object.rotation() - home.object->rotation();
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    shapes[i].center = offset + Rotate(shapes[i].center, turn);
    shapes[i].angle += turn;
  }
  return shapes;
}

// Undoes Rebuild, for particle and Box2D homes alike. keep_static_body lets Rebuild reuse the
// collider's own static body; otherwise that body is destroyed last, because home may refer to its
// binding until then.
void WorldCore::DetachFixtures(Collider2D& collider, bool keep_static_body) {
  ColliderBinding& cb = *collider.binding_;
  if (cb.home != nullptr) {
    BodyBinding& home = *cb.home;
    if (home.particle != nullptr) {
      particles_.Detach(home, collider);
    } else {
      for (b2Fixture* f : cb.fixtures) home.body->DestroyFixture(f);
      // Reads the body's type, so it has to run while the static body still exists.
      SolidMapChanged(home);
    }
    std::erase(home.colliders, &collider);
    if (home.rigidbody != nullptr) {
      // Removing a fixture makes Box2D recompute the mass, and losing the last trigger may let the
      // body sleep again.
      UpdateMass(home);
      UpdateSleeping(home);
    }
  }
  cb.fixtures.clear();
  cb.home = nullptr;
  LeaveAreas(collider);
  if (!keep_static_body && cb.static_body) {
    world_.DestroyBody(cb.static_body->body);
    cb.static_body.reset();
  }
}

// Drops all of the collider's fixtures and builds them anew, whatever changed. The home is looked
// up first, because it decides whether the collider's own static body is kept.
void WorldCore::Rebuild(Collider2D& collider) {
  ColliderBinding& cb = *collider.binding_;
  BodyBinding* home = FindHome(collider);
  DetachFixtures(collider, /*keep_static_body=*/home == nullptr);
  if (home == nullptr) {
    if (!cb.static_body) {
      cb.static_body = std::make_unique<BodyBinding>();
      cb.static_body->object = &collider.gameObject();
      CreateStaticBody(*cb.static_body);
    }
    home = cb.static_body.get();
  }
  // Particles have no fixtures, so the collider is listed neither in areas_ nor in by_layer_.
  if (home->particle != nullptr) {
    cb.built = ShapesInBodyFrame(collider, *home);
    cb.built_at = GameObject::TransformClock();
    particles_.Attach(*home, collider, cb.built);
    cb.home = home;
    home->colliders.push_back(&collider);
    return;
  }

  b2FixtureDef def;
  def.isSensor = collider.is_trigger_;
  def.density = collider.is_trigger_ ? 0.0f : kSolidDensity;  // areas add no weight
  // Negative or non-finite friction and bounciness count as 0.
  def.friction = std::isfinite(collider.friction_) ? std::max(collider.friction_, 0.0f) : 0.0f;
  def.restitution = std::isfinite(collider.bounciness_) ? std::max(collider.bounciness_, 0.0f) : 0.0f;
  def.filter.categoryBits = static_cast<std::uint16_t>(LayerBit(collider.layer_));
  // Box2D filters are 16 bits wide, so only layers within the low 16 bits survive the cast.
  def.filter.maskBits = static_cast<std::uint16_t>(matrix_.MaskOf(collider.layer_));
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);

  cb.built = ShapesInBodyFrame(collider, *home);
  cb.built_at = GameObject::TransformClock();
  for (const ColliderShape& piece : cb.built) {
    if (b2Fixture* f = CreateFixture(*home->body, piece, def)) {
      cb.fixtures.push_back(f);
    } else {
      LogOnce("physics-bad-shape:" + collider.gameObject().name(),
              "physics: a collider of \"" + collider.gameObject().name() + "\" has a size that is not finite; piece left out");
    }
  }
  cb.home = home;
  home->colliders.push_back(&collider);
  if (collider.is_trigger_ && !cb.fixtures.empty()) {
    areas_.push_back(&collider);
    cb.area = true;
  }
  // A collider whose pieces were all refused keeps its home but stays out of the lists, having
  // nothing in Box2D to touch.
  if (!cb.fixtures.empty()) {
    // Remembers the layer it was filed under, so LeaveAreas finds the right list even if layer_
    // has changed since.
    cb.listed_layer = static_cast<int>(collider.layer_);
    by_layer_[static_cast<std::size_t>(cb.listed_layer)].push_back(&collider);
  }
  if (home->rigidbody != nullptr) {
    // New fixtures make Box2D recompute the mass, and a new trigger must keep the body awake.
    UpdateMass(*home);
    UpdateSleeping(*home);
  }
  WakeNeighbours(*home->body);
  SolidMapChanged(*home);
}

// Both markers are reset along with the lists, so a second call finds nothing to do.
void WorldCore::LeaveAreas(Collider2D& collider) {
  ColliderBinding& cb = *collider.binding_;
  if (cb.listed_layer >= 0) {
    std::erase(by_layer_[static_cast<std::size_t>(cb.listed_layer)], &collider);
    cb.listed_layer = -1;
  }
  if (!cb.area) return;
  std::erase(areas_, &collider);
  cb.area = false;
}

// A piece of the map appeared, went or moved: particles resting on it, or now inside it, look
// again. Rare (the map is built once), so all of them do. A trigger counts too: a piece just
// made one was solid a moment ago, and may carry some.
void WorldCore::SolidMapChanged(const BodyBinding& home) {
  // Moving and kinematic bodies are not part of the map, so changes to them wake no particles.
  if (home.body == nullptr || home.body->GetType() != b2_staticBody) return;
  particles_.WakeAll();
}

void WorldCore::UpdateMass(BodyBinding& binding) {
  if (binding.body == nullptr || binding.rigidbody == nullptr) return;
  b2Body& body = *binding.body;
  if (body.GetType() != b2_dynamicBody) return;
  float mass = binding.rigidbody->mass_;
  if (!(mass > 0.0f) || !std::isfinite(mass)) mass = 1.0f;
  // Starts again from the fixtures' own figures; without this, an inertia that was already scaled
  // would be scaled again on every call.
  body.ResetMassData();
  b2MassData data;
  body.GetMassData(&data);
  // The shapes give the spread of the mass (for turning); the component gives the amount.
  if (data.mass > 0.0f) data.I *= mass / data.mass;
  data.mass = mass;
  body.SetMassData(&data);
}

void WorldCore::UpdateSleeping(BodyBinding& binding) {
  if (binding.body == nullptr || binding.rigidbody == nullptr) return;
  // Sensors never wake a sleeping body, so a body that senses must stay awake.
  binding.body->SetSleepingAllowed(binding.rigidbody->sleeping_allowed_ && !HasSensor(*binding.body));
}

// Marks the body once; calls during a drop already under way change nothing, and neither do calls
// for particles, which have no Box2D body.
void WorldCore::DropThrough(BodyBinding& binding) {
  if (binding.body == nullptr || binding.dropping) return;
  binding.dropping = true;
  dropping_.push_back(&binding);
  binding.body->SetAwake(true);
}

// Fixtures carry their own copy of the mask, so a changed pair has to be written into those
// already built; later ones read the matrix in Rebuild.
void WorldCore::SetLayerCollision(PhysicsLayer a, PhysicsLayer b, bool collide) {
  if (matrix_.Collides(a, b) == collide) return;
  matrix_.Set(a, b, collide);
  for (Collider2D* c : colliders_) {
    const auto mask = static_cast<std::uint16_t>(matrix_.MaskOf(c->layer_));
    for (b2Fixture* f : c->binding_->fixtures) {
      b2Filter filter = f->GetFilterData();
      // Fixtures whose mask is unchanged are skipped, which also leaves their bodies asleep.
      if (filter.maskBits == mask) continue;
      filter.maskBits = mask;
      f->SetFilterData(filter);
      f->GetBody()->SetAwake(true);  // sleeping bodies would never notice their new contacts
    }
  }
  // Particles are handed the matrix on every step, so they need no update, only waking to notice
  // it.
  particles_.WakeAll();
}

}  // namespace engine::physics_detail
