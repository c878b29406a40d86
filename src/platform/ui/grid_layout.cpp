/*
 * Computes cell corners and the grid's total size, then moves and sizes the children to match.
 * Arrange numbers the children that take part, places each with CellPosition and hands the final
 * count to GridSize, so those two must agree on columns, spacing and padding.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/ui_rect.h"

namespace engine {

Vec2 GridLayout::CellPosition(int index) const {
  const Vec2 cell = cell_size;
  const Vec2 gap = spacing;
  const UiPadding pad = padding;
  const int cols = std::max(1, columns.get());
  const int col = index % cols;
  const int row = index / cols;
  return {pad.left + static_cast<float>(col) * (cell.x + gap.x), pad.top + static_cast<float>(row) * (cell.y + gap.y)};
}

Vec2 GridLayout::GridSize(int count) const {
  const Vec2 cell = cell_size;
  const Vec2 gap = spacing;
  const UiPadding pad = padding;
  const int cols = std::max(1, columns.get());
  // Rounds up: 7 cells in 3 columns take (7 + 2) / 3 = 3 rows.
  const int rows = (std::max(0, count) + cols - 1) / cols;
  const float w = static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * gap.x;
  const float h = rows > 0 ? static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap.y : 0.0f;
  return {pad.left + w + pad.right, pad.top + h + pad.bottom};
}

void GridLayout::Arrange(Vec2 parent_size) {
  GameObject& self = gameObject();
  const Vec2 cell = cell_size;
  int index = 0;
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    GameObject& child = self.Child(i);
    // Skipped children do not advance index, so the following ones close up without a hole.
    if (!child.activeSelf() || child.IsRemoved()) continue;
    UiRect* rect = child.GetComponent<UiRect>();
    if (rect == nullptr) continue;
    const Vec2 corner = CellPosition(index);
    rect->anchor_min = {0.0f, 0.0f};
    rect->anchor_max = {0.0f, 0.0f};
    rect->size_delta = cell;
    const Vec2 pivot = rect->pivot;
    // The anchored position places the pivot, not the corner: a centred pivot in a 100 by 100 cell
    // adds 50 each way.
    rect->SetAnchoredPosition({corner.x + pivot.x * cell.x, corner.y + pivot.y * cell.y});
    ++index;
  }
  if (!fit_size) return;
  if (UiRect* own = self.GetComponent<UiRect>()) own->SetSizeWithCurrentAnchors(GridSize(index), parent_size);
}

}  // namespace engine
