#pragma once

#include <algorithm>

#include "platform/core/math.h"
#include "platform/render/canvas_mapping.h"
#include "platform/render/render_device.h"

namespace engine {

// What the camera sees: `half_height` world units above and below its centre fill the height of
// the UI canvas as it lies on the output, so the world keeps its place under the HUD at every
// shape of window. A window taller than the canvas shows more above and below, a wider one more
// to the sides. World y points up, output y down.
class WorldView {
 public:
  WorldView() = default;
  WorldView(Vec2 centre, float half_height, int output_width, int output_height)
      : centre_(centre),
        half_height_(half_height > 0.0f ? half_height : 1.0f),
        width_(static_cast<float>(output_width)),
        height_(static_cast<float>(output_height)) {}

  // Output pixels per world unit.
  float PixelsPerUnit() const {
    const float canvas_height = std::min(height_, width_ * CanvasMapping::kCanvasHeight / CanvasMapping::kCanvasWidth);
    return canvas_height / (2.0f * half_height_);
  }
  Vec2 Centre() const { return centre_; }
  // World units from the centre to the canvas's top edge.
  float HalfHeight() const { return half_height_; }
  // World units from the centre to the output's edges.
  float VisibleHalfHeight() const { return VisibleHalf(height_); }
  float VisibleHalfWidth() const { return VisibleHalf(width_); }

  Vec2 ToOutput(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {width_ * 0.5f + (world.x - centre_.x) * ppu, height_ * 0.5f - (world.y - centre_.y) * ppu};
  }
  Vec2 ToWorld(Vec2 output_pixel) const {
    const float ppu = PixelsPerUnit();
    if (ppu <= 0.0f) return centre_;
    return {centre_.x + (output_pixel.x - width_ * 0.5f) / ppu, centre_.y - (output_pixel.y - height_ * 0.5f) / ppu};
  }
  // True when an output rectangle touches the output at all.
  bool Visible(const RectF& output_rect) const {
    return output_rect.x < width_ && output_rect.y < height_ && output_rect.x + output_rect.w > 0.0f &&
           output_rect.y + output_rect.h > 0.0f;
  }

 private:
  float VisibleHalf(float output_extent) const {
    const float ppu = PixelsPerUnit();
    return ppu > 0.0f ? output_extent * 0.5f / ppu : 0.0f;
  }

  Vec2 centre_{};
  float half_height_ = 5.0f;
  float width_ = 0.0f;
  float height_ = 0.0f;
};

}  // namespace engine
