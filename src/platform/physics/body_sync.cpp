#include "platform/physics/world_core.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine::physics_detail {
namespace {

bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Whether a change since `since` may have moved the object within its body's frame: any change
// of the objects between it and the body; of the body and above it, only a turn or a scale (the
// body walking carries its pieces along).
bool MovedInBody(const GameObject& object, const GameObject& body, std::uint64_t since) {
  const GameObject* o = &object;
  for (; o != &body; o = o->parent()) {
    if (o->placeStamp() > since || o->poseStamp() > since) return true;
  }
  for (; o != nullptr; o = o->parent()) {
    if (o->poseStamp() > since) return true;
  }
  return false;
}

class WakeInBounds : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    fixture->GetBody()->SetAwake(true);
    return true;
  }
};

bool TouchesPlatform(const b2Body& body) {
  for (const b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
    const b2Contact& c = *edge->contact;
    if (!c.IsTouching()) continue;
    if (IsOneWayPlatform(*c.GetFixtureA()) || IsOneWayPlatform(*c.GetFixtureB())) return true;
  }
  return false;
}

}  // namespace

// A body that moved by hand, or a static piece that appeared, may now touch sleeping bodies,
// which would never notice: wake whatever rests on it and whatever lies where it now is.
void WorldCore::WakeNeighbours(b2Body& body) {
  body.SetAwake(true);
  // Awake, a dynamic body updates its own contacts: what merely overlaps one of its sensors (a
  // walking mob's attack area over the drops) can sleep on.
  const bool updates_itself = body.GetType() == b2_dynamicBody;
  for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
    const b2Contact& c = *edge->contact;
    if (updates_itself && (c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor())) continue;
    edge->other->SetAwake(true);
  }
  if (updates_itself) return;
  WakeInBounds wake;
  for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) world_.QueryAABB(&wake, f->GetAABB(child));
  }
}

void WorldCore::Teleport(BodyBinding& binding, Vec2 position, float rotation) {
  if (binding.body == nullptr || !IsFinite(position) || !std::isfinite(rotation)) return;
  binding.body->SetTransform(ToB2(position), Radians(rotation));
  binding.synced_position = binding.object->position();
  binding.synced_rotation = binding.object->rotation();
  WakeNeighbours(*binding.body);
  if (!binding.colliders.empty()) SolidMapChanged(binding);
}

// Box2D moves a body at most this far in one step; a farther move by hand teleports.
constexpr float kLongestGlide = 1.0f;

bool WorldCore::Glide(BodyBinding& binding, Vec2 position, float dt) {
  b2Body& body = *binding.body;
  if (body.GetType() == b2_staticBody || !(position == binding.glide_target)) return false;
  if (binding.object->rotation() != binding.synced_rotation) return false;
  const Vec2 move = position - FromB2(body.GetPosition());
  if (!(std::fabs(move.x) <= kLongestGlide && std::fabs(move.y) <= kLongestGlide)) return false;
  binding.glide_velocity = move * (1.0f / dt);
  body.SetLinearVelocity(body.GetLinearVelocity() + ToB2(binding.glide_velocity));
  body.SetAwake(true);
  binding.synced_position = position;
  gliding_.push_back(&binding);
  return true;
}

// What the step owed to the walk by hand goes; the body keeps only its own motion.
void WorldCore::EndGlides() {
  for (BodyBinding* binding : gliding_) {
    binding->gliding = false;
    if (binding->body == nullptr) continue;
    binding->body->SetLinearVelocity(binding->body->GetLinearVelocity() - ToB2(binding->glide_velocity));
    binding->glide_velocity = {};
  }
  gliding_.clear();
}

void WorldCore::FollowTransforms(float dt) {
  for (b2Body* b = world_.GetBodyList(); b != nullptr; b = b->GetNext()) {
    BodyBinding* binding = BindingOf(b);
    if (binding == nullptr) continue;
    const GameObject& object = *binding->object;
    const Vec2 position = object.position();
    const float rotation = object.rotation();
    if (position == binding->synced_position && rotation == binding->synced_rotation) continue;
    if (!IsFinite(position) || !std::isfinite(rotation)) {
      LogOnce("physics-bad-move:" + object.name(), "physics: \"" + object.name() + "\" was moved to a position that is not finite; its body stays");
      continue;
    }
    const bool glided = binding->gliding && Glide(*binding, position, dt);
    binding->gliding = false;
    if (!glided) Teleport(*binding, position, rotation);
  }
  // Pieces on child objects move, turn and mirror with them (a character facing the other way
  // carries its attack areas to the other side).
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D& c = *colliders_[i];
    ColliderBinding& cb = *c.binding_;
    if (cb.home == nullptr) continue;
    // A particle at rest looks at its shape again when it next moves.
    if (cb.home->particle != nullptr && cb.home->particle->resting) continue;
    if (!IsSelfOrAncestor(cb.home->object, &c.gameObject())) {
      Rebuild(c);
      continue;
    }
    if (!MovedInBody(c.gameObject(), *cb.home->object, cb.built_at)) continue;
    if (ShapesInBodyFrame(c, *cb.home) != cb.built) {
      Rebuild(c);
      continue;
    }
    cb.built_at = GameObject::TransformClock();
  }
}

void WorldCore::WriteBackTransforms() {
  for (b2Body* b = world_.GetBodyList(); b != nullptr; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    BodyBinding* binding = BindingOf(b);
    if (binding == nullptr) continue;
    GameObject& object = *binding->object;
    // An object moved since the last agreement (by a body above it in this very loop) keeps
    // its place; its body follows it before the next step.
    if (object.position() != binding->synced_position || object.rotation() != binding->synced_rotation) continue;
    object.SetPosition(FromB2(b->GetPosition()));
    const float rotation = Degrees(b->GetAngle());
    if (rotation != object.rotation()) object.SetLocalRotation(object.localRotation() + (rotation - object.rotation()));
    binding->synced_position = object.position();
    binding->synced_rotation = object.rotation();
  }
}

void WorldCore::ReleaseFinishedDrops() {
  std::erase_if(dropping_, [](BodyBinding* binding) {
    if (TouchesPlatform(*binding->body)) return false;
    binding->dropping = false;
    return true;
  });
}

}  // namespace engine::physics_detail
