/*
 * Registers the camera with its scene's RenderSystem while enabled, and builds its view from the
 * object's position.
 */
#include "platform/render/camera2d.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/render_system.h"

namespace engine {

WorldView Camera2D::View(int output_width, int output_height) const {
  return WorldView(gameObject().position(), half_height_, output_width, output_height);
}

void Camera2D::OnEnable() { scene().Service<RenderSystem>().AddCamera(*this); }

void Camera2D::OnDisable() {
  // Does nothing when the scene has no render system.
  if (auto* system = scene().FindService<RenderSystem>()) system->RemoveCamera(*this);
}

}  // namespace engine
