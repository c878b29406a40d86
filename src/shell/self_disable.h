#pragma once

#include "platform/core/component.h"

namespace dotori {

// Hides the object it sits on once it has been shown longer than `disable_time`; every showing
// lasts the full time again.
class SelfDisable : public engine::Component {
 public:
  float disable_time = 180.0f;
  float time = 0.0f;

  void Update() override;
  void OnDisable() override;
};

}  // namespace dotori
