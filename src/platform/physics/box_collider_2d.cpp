/*
 * Describes a box collider as one box piece, with its size and offset scaled on each axis.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

ColliderShapes BoxCollider2D::Shapes(Vec2 scale) const {
  ColliderShape box;
  box.kind = ColliderShape::Kind::Box;
  box.center = {offset().x * scale.x, offset().y * scale.y};
  // Size 2 x 1 at scale (-3, 1) gives half extents 3 and 0.5; only the centre is mirrored.
  box.half_size = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
  ColliderShapes shapes;
  shapes.Add(box);
  return shapes;
}

}  // namespace engine
