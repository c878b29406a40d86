#pragma once

#include <array>
#include <cstddef>

#include "platform/core/math.h"

namespace engine {

// One convex piece of a collider: a box or a circle. Colliders describe themselves in these
// pieces (a capsule is a box and two circles); the physics world turns them into bodies' shapes.
struct ColliderShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center{};
  Vec2 half_size{};      // boxes
  float radius = 0.0f;   // circles
  float angle = 0.0f;    // boxes, degrees counter-clockwise
  bool operator==(const ColliderShape&) const = default;
};

// Up to three pieces, without allocating.
class ColliderShapes {
 public:
  static constexpr std::size_t kCapacity = 3;
  void Add(const ColliderShape& shape) {
    if (count_ < kCapacity) items_[count_++] = shape;
  }
  std::size_t size() const { return count_; }
  const ColliderShape& operator[](std::size_t i) const { return items_[i]; }
  ColliderShape& operator[](std::size_t i) { return items_[i]; }
  const ColliderShape* begin() const { return items_.data(); }
  const ColliderShape* end() const { return items_.data() + count_; }
  bool operator==(const ColliderShapes& o) const {
    if (count_ != o.count_) return false;
    for (std::size_t i = 0; i < count_; ++i) {
      if (!(items_[i] == o.items_[i])) return false;
    }
    return true;
  }

 private:
  std::array<ColliderShape, kCapacity> items_{};
  std::size_t count_ = 0;
};

}  // namespace engine
