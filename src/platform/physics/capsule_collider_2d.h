#pragma once

#include "platform/physics/collider_2d.h"

namespace engine {

// A capsule as a box between two circles: upright when taller than wide, lying otherwise, a
// plain circle when square. The rounded ends let a body slide over seams and land softly.
class CapsuleCollider2D : public Collider2D {
 public:
  CapsuleCollider2D() = default;
  explicit CapsuleCollider2D(Vec2 size) : size_(size) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  ColliderShapes Shapes(Vec2 scale) const override;

 private:
  Vec2 size_{0.5f, 1.0f};
};

}  // namespace engine
