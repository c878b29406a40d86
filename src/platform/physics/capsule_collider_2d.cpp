/*
 * Breaks a capsule into a box and two end circles, or one circle when it is nearly square. The
 * choice is made on the size after scaling, so an uneven object scale can turn an upright capsule
 * into a lying one.
 */
#include "platform/physics/capsule_collider_2d.h"

#include <cmath>

namespace engine {
namespace {

// Below this difference between length and width the capsule is drawn as one circle.
constexpr float kRoundEnough = 1e-4f;

ColliderShape Circle(Vec2 center, float radius) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace

void CapsuleCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

ColliderShapes CapsuleCollider2D::Shapes(Vec2 scale) const {
  const Vec2 center{offset().x * scale.x, offset().y * scale.y};
  const float width = std::fabs(size_.x * scale.x);
  const float height = std::fabs(size_.y * scale.y);
  ColliderShapes shapes;
  if (std::fabs(height - width) <= kRoundEnough) {
    shapes.Add(Circle(center, width * 0.5f));
    return shapes;
  }
  const bool upright = height > width;
  const float radius = (upright ? width : height) * 0.5f;
  // Size 0.5 x 1 at scale 1: the radius is 0.25 and half_straight is (1 - 0.5) * 0.5 = 0.25, so
  // the circles sit 0.25 above and below the centre and the ends reach 0.5.
  const float half_straight = ((upright ? height : width) - 2.0f * radius) * 0.5f;
  const Vec2 axis = upright ? Vec2{0.0f, half_straight} : Vec2{half_straight, 0.0f};

  ColliderShape box;
  box.kind = ColliderShape::Kind::Box;
  box.center = center;
  box.half_size = upright ? Vec2{radius, half_straight} : Vec2{half_straight, radius};
  shapes.Add(box);
  shapes.Add(Circle(center - axis, radius));
  shapes.Add(Circle(center + axis, radius));
  return shapes;
}

}  // namespace engine
