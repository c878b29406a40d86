#pragma once

// Private to the physics layer.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/box2d_glue.h"

namespace engine::physics_detail {

// Turns Box2D's touching contacts into the components' contact moments. Box2D has no "still
// overlapping" callback, so after every step the touching pairs are collected and compared with
// the pairs of the step before. Game code runs only here, after the step, never inside Box2D.
class ContactReporter {
 public:
  using AreaPairs = std::vector<std::pair<Collider2D*, Collider2D*>>;

  // Collects this step's pairs (Box2D's, and the trigger areas over particles) and tells both
  // sides what began, lasts and ended.
  void Report(b2World& world, const AreaPairs& sensed);
  // The collider leaves the world: its pairs end now, and the sides still in the scene hear it.
  void Forget(const Collider2D& collider);
  // Drops the collider's pairs without telling anyone (the world is going away).
  void Drop(const Collider2D& collider);

  std::size_t PairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    std::uint64_t key = 0;  // the two colliders' ids, lower first
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::uint32_t id_a = 0;
    std::uint32_t id_b = 0;
    bool trigger = false;
    bool told_a = false;  // a has heard the beginning
    bool told_b = false;
  };
  enum class Moment { Enter, Stay, Exit };
  struct Event {
    Moment moment;
    Pair pair;
  };

  void Collect(b2World& world, const AreaPairs& sensed);
  void Add(Collider2D* a, Collider2D* b, bool trigger);
  void Deliver(const Event& event);
  void TellEnd(const Pair& pair);
  Pair* Find(std::uint64_t key);
  bool StillCurrent(const Pair& pair);

  std::vector<Pair> pairs_;  // the current pairs, sorted by key
  std::vector<Pair> scratch_;
  std::vector<Event> ended_;  // kept between steps for their room
  std::vector<Event> current_;
};

}  // namespace engine::physics_detail
