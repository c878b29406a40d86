#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// Start-up of the game scene: the first-launch kit or the stored records, then the ready signal.
class FirstConnectionManager : public engine::Component {
 public:
  using InitHandler = engine::Event<>::Handler;
  // The worn equipment's pictures should be loaded.
  static inline engine::Event<> EquipSpriteLoad;
  // The player's figures should be recomputed.
  static inline engine::Event<> InitEquip;
};

}  // namespace dotori
