#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace engine {
class GridLayout;
class UiRect;
}  // namespace engine

namespace dotori {

// Sizes the square cells of its grid to fill its own width, each time it is shown.
class DynamicGrid : public engine::Component {
 public:
  engine::Vec2 new_spacing{};
  float rect_width = 0.0f;
  float rect_height = 0.0f;
  engine::ComponentRef<engine::UiRect> parent;
  engine::ComponentRef<engine::GridLayout> grid;

  void OnEnable() override;
};

}  // namespace dotori
