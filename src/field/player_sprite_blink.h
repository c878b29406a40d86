#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class SpriteRenderer;
}

namespace dotori {

// Makes the character blink after a landed hit: six steps of 0.15 seconds between 0.4 and 0.7
// opacity, then fully opaque again.
class PlayerSpriteBlink : public engine::Component {
 public:
  static constexpr int kBlinkSteps = 6;
  static constexpr float kStepSeconds = 0.15f;

  std::vector<engine::ComponentRef<engine::SpriteRenderer>> all_sprites;

  void Awake() override;
  void Hitted();
  engine::RoutineStep PlayerBlink();

 private:
  void SetAll(float opacity);
};

}  // namespace dotori
