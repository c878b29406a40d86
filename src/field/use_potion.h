#pragma once

#include "platform/core/component.h"

namespace dotori {

// The HUD's potion slot: drinks one healing potion of the registered kind, by the button, by
// key D, and by itself during auto-play while HP is below half.
class UsePotion : public engine::Component {
 public:
  void Update() override;

  void ClickPotion();
  void Use();
};

}  // namespace dotori
