#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace dotori {

// Follows the character smoothly, a little above it.
class CameraController : public engine::Component {
 public:
  engine::ObjectRef Target;
  int Smoothvalue = 2;
  float PosY = 1.0f;

  void Update() override;
};

}  // namespace dotori
