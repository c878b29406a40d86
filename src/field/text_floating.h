#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class SpriteRenderer;
}

namespace dotori {

// Lifts a damage number (or one of its digits) for its floating time, optionally fading its own
// sprite, and removes it when the time is up; its children go with it.
class TextFloating : public engine::Component {
 public:
  float floating_time = 1.0f;
  float floating_speed = 0.5f;
  bool is_opacity = false;
  float total_time = 0.0f;
  engine::ComponentRef<engine::SpriteRenderer> m_sprite;

  void Awake() override;
  void Update() override;
};

}  // namespace dotori
