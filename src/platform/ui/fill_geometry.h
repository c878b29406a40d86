#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_device.h"

namespace engine {

// The part of a rectangle a fill amount in [0, 1] shows.

// Horizontal, from the left edge: the left `amount` of the rectangle.
RectF HorizontalFillRect(const RectF& rect, float amount);
// Vertical, from the bottom edge: the bottom `amount` of the rectangle.
RectF VerticalFillRect(const RectF& rect, float amount);

// Radial, clockwise from twelve o'clock: the rectangle swept by amount x 360 degrees about its
// centre, as a fan whose first point is the centre, then the top middle, the corners passed, and
// the point the sweep ends at. The sweep is measured as on a square stretched to the rectangle, so
// the corners fall at 1/8, 3/8, 5/8 and 7/8. Empty for 0; nothing clamps outside [0, 1] but
// the amount itself.
std::vector<Vec2> RadialFillFan(const RectF& rect, float amount);

// Triangles of a fan (centre, p[i], p[i+1]) as a flat list of corners.
std::vector<Vec2> FanTriangles(const std::vector<Vec2>& fan);

}  // namespace engine
