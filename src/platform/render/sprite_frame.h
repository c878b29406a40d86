#pragma once

#include <array>
#include <optional>

#include "platform/core/math.h"
#include "platform/render/render_device.h"

namespace engine {

// One picture as the drawing code needs it: a region of a device texture and how it sits in the
// world. A missing picture has no texture and draws as the magenta placeholder.
struct SpriteFrame {
  static constexpr float kDefaultPixelsPerUnit = 32.0f;

  TextureId texture;
  RectF source{0.0f, 0.0f, kDefaultPixelsPerUnit, kDefaultPixelsPerUnit};
  // The point placed at the object's position, as fractions of the picture from its left and
  // bottom edges.
  Vec2 pivot{0.5f, 0.5f};
  float pixels_per_unit = kDefaultPixelsPerUnit;
  // Nine-slice borders in picture pixels (left, top, right, bottom) for stretchable UI art.
  std::optional<std::array<float, 4>> slice;

  bool missing() const { return !texture; }
  // Size in world units at scale 1.
  Vec2 WorldSize() const { return {source.w / pixels_per_unit, source.h / pixels_per_unit}; }
};

}  // namespace engine
