#include "platform/physics/contact_reporter.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"

namespace engine::physics_detail {
namespace {

enum class Call { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// Every running component of the collider's object hears about `other`. A removed or hidden
// object hears nothing.
void Tell(Collider2D& self, Collider2D& other, Call call) {
  GameObject& object = self.gameObject();
  if (object.IsRemoved() || !object.activeInHierarchy()) return;
  // Index loop: a handler may add components to the object.
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if (!component.hearsContacts() || !component.isActiveAndEnabled()) continue;
    switch (call) {
      case Call::TriggerEnter: component.OnTriggerEnter(other); break;
      case Call::TriggerStay: component.OnTriggerStay(other); break;
      case Call::TriggerExit: component.OnTriggerExit(other); break;
      case Call::CollisionEnter: component.OnCollisionEnter(other); break;
      case Call::CollisionExit: component.OnCollisionExit(other); break;
    }
  }
}

bool InScene(const Collider2D& collider) {
  const GameObject& object = collider.gameObject();
  return !object.IsRemoved() && object.activeInHierarchy();
}

bool KeyLess(const auto& x, const auto& y) { return x.key < y.key; }

}  // namespace

void ContactReporter::Add(Collider2D* a, Collider2D* b, bool trigger) {
  if (a->gameObject().IsRemoved() || b->gameObject().IsRemoved()) return;
  if (a->physicsId() > b->physicsId()) std::swap(a, b);
  Pair pair;
  pair.key = (std::uint64_t{a->physicsId()} << 32) | b->physicsId();
  pair.a = a;
  pair.b = b;
  pair.id_a = a->physicsId();
  pair.id_b = b->physicsId();
  pair.trigger = trigger;
  scratch_.push_back(pair);
}

void ContactReporter::Collect(b2World& world, const AreaPairs& sensed) {
  scratch_.clear();
  for (b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a == nullptr || b == nullptr || a == b) continue;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    // A solid contact switched off (a body passing through a platform) is no contact.
    if (!trigger && !contact->IsEnabled()) continue;
    Add(a, b, trigger);
  }
  for (const auto& [area, particle] : sensed) Add(area, particle, true);
  std::sort(scratch_.begin(), scratch_.end(), KeyLess<Pair, Pair>);
  // A capsule touches with up to three pieces: one pair.
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 scratch_.end());
}

void ContactReporter::Report(b2World& world, const AreaPairs& sensed) {
  Collect(world, sensed);
  // The lists of the last step, emptied: no allocation per step.
  std::vector<Event> ended = std::move(ended_);
  std::vector<Event> current = std::move(current_);
  ended.clear();
  current.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < pairs_.size() || j < scratch_.size()) {
    if (j == scratch_.size() || (i < pairs_.size() && pairs_[i].key < scratch_[j].key)) {
      ended.push_back({Moment::Exit, pairs_[i++]});
      continue;
    }
    Pair& now = scratch_[j++];
    if (i < pairs_.size() && pairs_[i].key == now.key) {
      const Pair& before = pairs_[i++];
      if (before.trigger == now.trigger) {
        now.told_a = before.told_a;
        now.told_b = before.told_b;
        if (now.trigger) current.push_back({Moment::Stay, now});
        continue;
      }
      ended.push_back({Moment::Exit, before});  // a trigger switched to solid or back
    }
    current.push_back({Moment::Enter, now});
    if (now.trigger) current.push_back({Moment::Stay, now});
  }
  pairs_.swap(scratch_);

  // Endings first, so a body that moves from one piece of ground to the next ends up standing.
  for (const Event& e : ended) Deliver(e);
  for (const Event& e : current) Deliver(e);
  ended_ = std::move(ended);
  current_ = std::move(current);
}

ContactReporter::Pair* ContactReporter::Find(std::uint64_t key) {
  Pair probe;
  probe.key = key;
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), probe, KeyLess<Pair, Pair>);
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

// A handler may have switched a collider off (its pair is gone), back on (new id) or removed
// its object since the event was collected.
bool ContactReporter::StillCurrent(const Pair& pair) {
  const Pair* p = Find(pair.key);
  return p != nullptr && pair.a->physicsId() == pair.id_a && pair.b->physicsId() == pair.id_b &&
         !pair.a->gameObject().IsRemoved() && !pair.b->gameObject().IsRemoved();
}

void ContactReporter::Deliver(const Event& event) {
  const Pair& pair = event.pair;
  switch (event.moment) {
    case Moment::Exit:
      TellEnd(pair);
      return;
    case Moment::Enter: {
      if (!StillCurrent(pair)) return;
      const Call call = pair.trigger ? Call::TriggerEnter : Call::CollisionEnter;
      Find(pair.key)->told_a = true;
      Tell(*pair.a, *pair.b, call);
      if (!StillCurrent(pair)) return;
      Find(pair.key)->told_b = true;
      Tell(*pair.b, *pair.a, call);
      return;
    }
    case Moment::Stay: {
      if (!StillCurrent(pair)) return;
      if (Find(pair.key)->told_a) Tell(*pair.a, *pair.b, Call::TriggerStay);
      if (!StillCurrent(pair)) return;
      if (Find(pair.key)->told_b) Tell(*pair.b, *pair.a, Call::TriggerStay);
      return;
    }
  }
}

// Each side that heard the beginning hears the end, unless it has left the scene.
void ContactReporter::TellEnd(const Pair& pair) {
  const Call call = pair.trigger ? Call::TriggerExit : Call::CollisionExit;
  if (pair.told_a && InScene(*pair.a)) Tell(*pair.a, *pair.b, call);
  if (pair.told_b && InScene(*pair.b)) Tell(*pair.b, *pair.a, call);
}

void ContactReporter::Forget(const Collider2D& collider) {
  std::vector<Pair> ended;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != &collider && p.b != &collider) return false;
    ended.push_back(p);
    return true;
  });
  for (const Pair& p : ended) TellEnd(p);
}

void ContactReporter::Drop(const Collider2D& collider) {
  std::erase_if(pairs_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

}  // namespace engine::physics_detail
