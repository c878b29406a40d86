#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/layout_value.h"

namespace engine {

struct UiPadding {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  bool operator==(const UiPadding&) const = default;
};

// Places the shown children of its object in a grid, in sibling order, row by row from the
// top-left: each child gets the cell size. The object's own rectangle is sized to hold them all,
// so a scroll list over it knows how far it reaches. The UI system lays a grid out again when it
// or anything under it changed.
class GridLayout : public Component {
 public:
  LayoutValue<Vec2> cell_size{*this, {100.0f, 100.0f}};
  LayoutValue<Vec2> spacing{*this, {}};
  LayoutValue<int> columns{*this, 1};
  LayoutValue<UiPadding> padding{*this, {}};
  LayoutValue<bool> fit_size{*this, true};  // size the object's rectangle to the grid

  // The top-left corner of cell `index`, in the object's units.
  Vec2 CellPosition(int index) const;
  // The size a grid of `count` cells takes.
  Vec2 GridSize(int count) const;

  // Places the children; `parent_size` is the size of the parent's rectangle.
  void Arrange(Vec2 parent_size);
};

}  // namespace engine
