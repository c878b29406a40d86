#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace dotori {

// The panel that covers the main scene for its first three seconds of game time: a gauge, the
// percentage and one random tip. It sits on the panel itself and hides it when the time is up.
//
// Nothing can hurt the character behind it: its clock is the game's clock, so the first field
// mob (spawned after 4 s, standing 2 s more) and the boss (7 s) come only after it is gone, and a
// pause (the tutorial) stops both the panel and them.
class LoadingManager : public engine::Component {
 public:
  static constexpr float LOADING_TIME = 3.0f;
  static constexpr int kTipCount = 26;

  engine::ComponentRef<engine::Image> loading_gage;
  engine::ComponentRef<engine::Label> percent_text;
  engine::ComponentRef<engine::Label> loading_text;
  std::array<std::string, kTipCount> loading_msg;
  float time = 0.0f;

  void Start() override;
  void Update() override;

  // The percentage text for `seconds` of loading, such as "50 %".
  static std::string PercentText(float seconds);
};

}  // namespace dotori
