#include "platform/ui/grid_layout.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/ui_rect.h"

namespace engine {

Vec2 GridLayout::CellPosition(int index) const {
  const int cols = std::max(1, columns);
  const int col = index % cols;
  const int row = index / cols;
  return {padding.left + static_cast<float>(col) * (cell_size.x + spacing.x),
          padding.top + static_cast<float>(row) * (cell_size.y + spacing.y)};
}

Vec2 GridLayout::GridSize(int count) const {
  const int cols = std::max(1, columns);
  const int rows = (std::max(0, count) + cols - 1) / cols;
  const float w = static_cast<float>(cols) * cell_size.x + static_cast<float>(cols - 1) * spacing.x;
  const float h = rows > 0 ? static_cast<float>(rows) * cell_size.y + static_cast<float>(rows - 1) * spacing.y : 0.0f;
  return {padding.left + w + padding.right, padding.top + h + padding.bottom};
}

void GridLayout::Arrange(Vec2 parent_size) {
  GameObject& self = gameObject();
  int index = 0;
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    GameObject& child = self.Child(i);
    if (!child.activeSelf() || child.IsRemoved()) continue;
    UiRect* rect = child.GetComponent<UiRect>();
    if (rect == nullptr) continue;
    const Vec2 corner = CellPosition(index);
    rect->anchor_min = {0.0f, 0.0f};
    rect->anchor_max = {0.0f, 0.0f};
    rect->size_delta = cell_size;
    rect->SetAnchoredPosition({corner.x + rect->pivot.x * cell_size.x, corner.y + rect->pivot.y * cell_size.y});
    ++index;
  }
  if (!fit_size) return;
  if (UiRect* own = self.GetComponent<UiRect>()) own->SetSizeWithCurrentAnchors(GridSize(index), parent_size);
}

}  // namespace engine
