#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object_ref.h"

namespace engine {
class Image;
}

namespace dotori {

// Auto-play: the auto button with its tint, the manual buttons hidden while it runs, and the
// patrol that walks the character round four waypoints by raising the movement signals the
// character controller listens to. It first drops the character to the bottom of the map.
class AutoPlay : public engine::Component {
 public:
  using AutoPlayHandler = engine::Event<>::Handler;
  static inline engine::Event<> LeftMove;
  static inline engine::Event<> RightMove;
  static inline engine::Event<> Jump;
  static inline engine::Event<> DownJump;

  // The auto button's tint while auto-play runs: 145/255 on all three channels.
  static constexpr float kOnTint = 0.5686275f;
  // A waypoint this close counts as reached.
  static constexpr float kReachDistance = 0.6f;
  // Below this height the character has reached the bottom of the map.
  static constexpr float kBottomY = -1.0f;
  static constexpr int kPointCount = 4;

  engine::ComponentRef<engine::Image> auto_button;
  std::vector<engine::ObjectRef> move_button;
  std::vector<engine::ObjectRef> skill_button;
  engine::ObjectRef player;
  engine::ObjectRef attack_area;
  engine::ObjectRef auto_attack_collider;
  std::array<engine::ObjectRef, kPointCount> region_point;
  int current_target_point_index = 0;
  bool is_ready = false;

  void Update() override;

  void AutoButton();
  void TimeAttackButton();

 private:
  void Tint(float value);
  void RaiseTargetAction();
  float DistanceToTarget() const;
};

}  // namespace dotori
