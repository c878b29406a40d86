#pragma once

#include <algorithm>

#include "platform/core/math.h"
#include "platform/render/render_device.h"

namespace engine {

// The UI is laid out on a fixed 1920x1080 canvas. It is scaled uniformly to fit the output and
// centred, so a window of another shape gets bars (left and right, or top and bottom) instead of
// stretched widgets. Canvas and output coordinates are both pixels, y down, origin top-left.
class CanvasMapping {
 public:
  static constexpr float kCanvasWidth = 1920.0f;
  static constexpr float kCanvasHeight = 1080.0f;

  CanvasMapping() = default;
  CanvasMapping(int output_width, int output_height) {
    const float w = static_cast<float>(std::max(output_width, 0));
    const float h = static_cast<float>(std::max(output_height, 0));
    scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
    offset_ = {(w - kCanvasWidth * scale_) * 0.5f, (h - kCanvasHeight * scale_) * 0.5f};
  }

  // Output pixels per canvas pixel.
  float Scale() const { return scale_; }
  // Where the canvas lies on the output.
  RectF Viewport() const { return {offset_.x, offset_.y, kCanvasWidth * scale_, kCanvasHeight * scale_}; }

  // Pointer input: an output pixel to the canvas point under it (outside the canvas when the
  // pixel lies on a bar).
  Vec2 ToCanvas(Vec2 output_pixel) const {
    if (scale_ <= 0.0f) return {};
    return {(output_pixel.x - offset_.x) / scale_, (output_pixel.y - offset_.y) / scale_};
  }
  bool OnCanvas(Vec2 output_pixel) const {
    const Vec2 c = ToCanvas(output_pixel);
    return scale_ > 0.0f && c.x >= 0.0f && c.y >= 0.0f && c.x < kCanvasWidth && c.y < kCanvasHeight;
  }

  // Drawing: a canvas point or rectangle to output pixels.
  Vec2 ToOutput(Vec2 canvas_point) const {
    return {offset_.x + canvas_point.x * scale_, offset_.y + canvas_point.y * scale_};
  }
  RectF ToOutput(const RectF& canvas_rect) const {
    const Vec2 p = ToOutput(Vec2{canvas_rect.x, canvas_rect.y});
    return {p.x, p.y, canvas_rect.w * scale_, canvas_rect.h * scale_};
  }

 private:
  float scale_ = 0.0f;
  Vec2 offset_{};
};

}  // namespace engine
