#pragma once

#include <optional>
#include <vector>

#include "platform/render/render_device.h"

namespace engine {

enum class FocusDirection { Left, Right, Up, Down };

// One step of the selection inside a grid of `count` cells laid out row by row in `columns`
// columns: the cell it lands on, or nothing when the step leaves the grid at its edge. Down into
// the last, shorter row lands on its last cell when none lies straight below.
std::optional<int> GridStep(int index, int count, int columns, FocusDirection direction);

// The candidate nearest `from` in `direction` (its centre beyond from's centre and its near edge
// past it), preferring the ones in line with `from`; -1 when there is none.
int NearestInDirection(const RectF& from, const std::vector<RectF>& candidates, FocusDirection direction);

}  // namespace engine
