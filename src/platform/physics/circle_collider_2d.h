#pragma once

#include "platform/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);

  // The radius grows with the larger of the object's two scales.
  ColliderShapes Shapes(Vec2 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
