#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Animator;
class Rigidbody2D;
class FloatingJoystick;
}  // namespace engine

namespace dotori::app {

// The demo's character: walks with the arrows, A and D or the joystick, jumps with Space, and
// drops through a platform with Down.
class DemoHero : public engine::Component {
 public:
  static constexpr float kWalkSpeed = 5.0f;
  static constexpr float kJumpImpulse = 12.0f;

  void SetJoystick(engine::FloatingJoystick& joystick);
  void Awake() override;
  void Update() override;
  bool grounded() const { return grounded_; }

 private:
  bool TouchingGround() const;

  engine::ComponentRef<engine::Rigidbody2D> body_;
  engine::ComponentRef<engine::Animator> animator_;
  engine::ComponentRef<engine::FloatingJoystick> joystick_;
  bool grounded_ = false;
};

}  // namespace dotori::app
