#include "field/camera_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace dotori {

void CameraController::Update() {
  const engine::GameObject* target = Target.Get();
  if (target == nullptr) return;
  const engine::Vec2 goal{target->position().x, target->position().y + PosY};
  const float t = std::clamp(engine::Time::DeltaTime() * static_cast<float>(Smoothvalue), 0.0f, 1.0f);
  const engine::Vec2 from = gameObject().position();
  gameObject().SetPosition(from + (goal - from) * t);
}

}  // namespace dotori
