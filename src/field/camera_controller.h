#pragma once

#include <limits>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace dotori {

// Follows the character smoothly, a little above it, but only as far up and down as keeps the
// framed part of the map in view; above that it rises no more than keeps the character in view.
class CameraController : public engine::Component {
 public:
  engine::ObjectRef Target;
  int Smoothvalue = 2;
  float PosY = 1.0f;
  // The camera heights within which the framed map stays in view (unbounded unless set).
  float frame_lowest_y = std::numeric_limits<float>::lowest();
  float frame_highest_y = std::numeric_limits<float>::max();
  // The highest the target may stand above the camera, smoothing or not.
  float target_above_camera = std::numeric_limits<float>::max();

  // Where the camera heads for a target at `target_y`.
  float GoalY(float target_y) const;
  void Update() override;
};

}  // namespace dotori
