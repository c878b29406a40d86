#include "field/camera_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace dotori {

float CameraController::GoalY(float target_y) const {
  const float framed = std::clamp(target_y + PosY, frame_lowest_y, std::max(frame_lowest_y, frame_highest_y));
  // A character jumping above the top of the frame is never lost.
  return std::max(framed, target_y - target_above_camera);
}

void CameraController::Update() {
  const engine::GameObject* target = Target.Get();
  if (target == nullptr) return;
  const engine::Vec2 goal{target->position().x, GoalY(target->position().y)};
  const float t = std::clamp(engine::Time::DeltaTime() * static_cast<float>(Smoothvalue), 0.0f, 1.0f);
  const engine::Vec2 from = gameObject().position();
  engine::Vec2 to = from + (goal - from) * t;
  // The smoothing would let a rising jump outrun the camera into the HUD: the top is a hard edge.
  to.y = std::max(to.y, target->position().y - target_above_camera);
  gameObject().SetPosition(to);
}

}  // namespace dotori
