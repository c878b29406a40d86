#pragma once

#include "platform/physics/collider_2d.h"

namespace engine {

// An axis-aligned box in its object's frame (it turns with the object).
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) : size_(size) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  ColliderShapes Shapes(Vec2 scale) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
