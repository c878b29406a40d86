/*
 * Describes a circle collider as one circle piece that stays round under uneven scale.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

ColliderShapes CircleCollider2D::Shapes(Vec2 scale) const {
  ColliderShape circle;
  circle.kind = ColliderShape::Kind::Circle;
  circle.center = {offset().x * scale.x, offset().y * scale.y};
  // Radius 0.5 at scale (-2, 1) gives 1; the fabs calls keep mirroring from making it negative.
  circle.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  ColliderShapes shapes;
  shapes.Add(circle);
  return shapes;
}

}  // namespace engine
