#pragma once

#include "platform/core/math.h"
#include "platform/render/render_device.h"

namespace engine {

// What the camera sees: `half_height` world units above and below its centre fill the output's
// height; the width follows the output's shape. World y points up, output y down.
class WorldView {
 public:
  WorldView() = default;
  WorldView(Vec2 centre, float half_height, int output_width, int output_height)
      : centre_(centre),
        half_height_(half_height > 0.0f ? half_height : 1.0f),
        width_(static_cast<float>(output_width)),
        height_(static_cast<float>(output_height)) {}

  // Output pixels per world unit.
  float PixelsPerUnit() const { return height_ / (2.0f * half_height_); }
  Vec2 Centre() const { return centre_; }
  float HalfHeight() const { return half_height_; }
  float HalfWidth() const { return height_ > 0.0f ? half_height_ * width_ / height_ : 0.0f; }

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
  Vec2 centre_{};
  float half_height_ = 5.0f;
  float width_ = 0.0f;
  float height_ = 0.0f;
};

}  // namespace engine
