#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

struct UiPadding {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// Places the shown children of its object in a grid, in sibling order, row by row from the
// top-left: each child gets the cell size. The object's own rectangle is sized to hold them all,
// so a scroll list over it knows how far it reaches. The UI system lays grids out every frame.
class GridLayout : public Component {
 public:
  Vec2 cell_size{100.0f, 100.0f};
  Vec2 spacing{};
  int columns = 1;
  UiPadding padding;
  bool fit_size = true;  // size the object's rectangle to the grid

  // The top-left corner of cell `index`, in the object's units.
  Vec2 CellPosition(int index) const;
  // The size a grid of `count` cells takes.
  Vec2 GridSize(int count) const;

  // Places the children; `parent_size` is the size of the parent's rectangle.
  void Arrange(Vec2 parent_size);
};

}  // namespace engine
