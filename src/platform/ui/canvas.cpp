/*
 * Lists a canvas with the scene's UiSystem while it is enabled.
 */
#include "platform/ui/canvas.h"

#include "platform/core/scene.h"
#include "platform/render/canvas_mapping.h"
#include "platform/ui/ui_system.h"

namespace engine {

UiPlacement Canvas::RootPlacement() {
  UiPlacement p;
  p.size = {CanvasMapping::kCanvasWidth, CanvasMapping::kCanvasHeight};
  return p;
}

void Canvas::OnEnable() { scene().Service<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
  // Unlike OnEnable, this accepts a scene where the service is not found.
  if (auto* ui = scene().FindService<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
