#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace dotori {

// The front bars of the HP and experience gauges: they show the figures as they are this frame,
// so a bar always agrees with the numbers on it. The display's own eased fills lie behind them
// in a lighter colour and trail a loss.
class HudGageFronts : public engine::Component {
 public:
  engine::ComponentRef<engine::Image> hp_front;
  engine::ComponentRef<engine::Image> exp_front;

  void Update() override;
};

}  // namespace dotori
