#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace dotori {

// Start-up of the game scene: the first-launch kit or the stored records, then the ready signal,
// and the autosave every 10 seconds of physics time.
class FirstConnectionManager : public engine::Component {
 public:
  using InitHandler = engine::Event<>::Handler;
  // The worn equipment's pictures should be loaded.
  static inline engine::Event<> EquipSpriteLoad;
  // The player's figures should be recomputed.
  static inline engine::Event<> InitEquip;
  // A first launch: the tutorial should open.
  static inline engine::Event<> OpenTutorial;

  static constexpr float kInitDelay = 2.0f;
  static constexpr float kAutosaveInterval = 10.0f;

  void Start() override;
  void FixedUpdate() override;

  void FirstReward();
  void Init();

  // Seconds since the last autosave.
  float time = 0.0f;
};

}  // namespace dotori
