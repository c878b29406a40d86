#pragma once

#include "platform/core/component.h"

namespace dotori {

// Removes the object it sits on once it has lived longer than `destroy_time`.
class SelfDestroy : public engine::Component {
 public:
  float destroy_time = 180.0f;
  float time = 0.0f;

  void Update() override;
};

}  // namespace dotori
