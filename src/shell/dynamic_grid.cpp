/*
 * Fits a grid to the width of the object it shares with this component, whenever that object is
 * enabled. Without both a rectangle and a grid layout it changes nothing.
 */
#include "shell/dynamic_grid.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/ui_rect.h"

namespace dotori {

void DynamicGrid::OnEnable() {
  engine::UiRect* rect = gameObject().GetComponent<engine::UiRect>();
  engine::GridLayout* layout = gameObject().GetComponent<engine::GridLayout>();
  if (rect == nullptr || layout == nullptr) return;
  parent = rect->RefAs(rect);
  grid = layout->RefAs(layout);
  const engine::Vec2 size = rect->Placement().size;
  rect_width = size.x;
  rect_height = size.y;

  // The cast drops the margin's fraction, while gaps and cell size keep it: spacing 10.5 gives
  // margins of 10.
  const float margin = static_cast<float>(static_cast<int>(new_spacing.x));
  layout->padding = {margin, 0.0f, margin, 0.0f};
  layout->spacing = new_spacing;
  // Two side margins and two gaps: an exact fit for three columns.
  const float side = (rect_width - 4.0f * new_spacing.x) / static_cast<float>(std::max(1, layout->columns.get()));
  // Width 640, spacing 10 and three columns give (640 - 40) / 3 = 200.
  layout->cell_size = {side, side};
}

}  // namespace dotori
