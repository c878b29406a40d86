#pragma once

#include "platform/core/component.h"

namespace dotori {

// The death panel's two ways back to the field: a revive that costs a tenth of the level's
// experience (nothing after a boss fight), or a revive with a talisman at no cost. Both heal the
// character fully and reload the main scene on the field.
class DeathManager : public engine::Component {
 public:
  static constexpr int TALISMAN_CODE = 3004;
  // A revive costs the level's requirement divided by this.
  static constexpr int REVIVE_PENALTY_DIVISOR = 10;

  void ReviveButton();
  void ItemButton();

 private:
  void ReturnToField();
};

}  // namespace dotori
