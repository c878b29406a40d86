#pragma once

#include "platform/core/component.h"
#include "platform/ui/ui_rect.h"

namespace engine {

// The root of a UI tree: the object that carries it covers the whole 1920x1080 canvas, and
// everything under it with a UiRect is drawn over the world and receives the pointer. Canvases
// draw by `sort_order` (higher on top), then in the order they were shown.
class Canvas : public Component {
 public:
  int sort_order = 0;

  static UiPlacement RootPlacement();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
