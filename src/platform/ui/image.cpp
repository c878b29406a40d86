/*
 * Draws a picture, or a plain rectangle when there is none, in the product of its own colour and
 * the state tint. The fill method then decides how much shows: the two straight fills cut the
 * rectangle and the picture alike, the radial one draws a fan, and no fill draws the whole as a
 * sliced picture.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/fill_geometry.h"
#include "platform/ui/ui_painter.h"

namespace engine {

Color MultiplyColor(Color a, Color b) {
  auto mul = [](std::uint8_t x, std::uint8_t y) {
    // Adding 127 rounds to the nearest value, and 255 leaves the other factor unchanged.
    return static_cast<std::uint8_t>((static_cast<unsigned>(x) * static_cast<unsigned>(y) + 127U) / 255U);
  };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

void Image::SetSprite(std::string_view resource_path) {
  sprite_path_ = std::string(resource_path);
}

void Image::SetFillAmount(float amount) {
  // NaN needs its own test because clamp would pass it through.
  fill_amount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(UiPainter& painter, const UiPlacement& placement) {
  const RectF rect = placement.Rect();
  const Color tint = MultiplyColor(color, state_tint_);
  if (tint.a == 0) return;
  // Looked up every frame: the drawing layer keeps the pictures and may reload them.
  std::optional<SpriteFrame> picture;
  if (!sprite_path_.empty()) picture = painter.Sprite(sprite_path_);
  const SpriteFrame* frame = picture ? &*picture : nullptr;
  switch (fill_method) {
    case FillMethod::None:
      break;
    case FillMethod::Horizontal: {
      const RectF shown = HorizontalFillRect(rect, fill_amount_);
      if (frame != nullptr) {
        RectF src = frame->source;
        // Cropping the source by the same fraction uncovers the picture instead of squeezing it.
        src.w *= fill_amount_;
        painter.DrawSprite(*frame, src, shown, tint);
      } else {
        painter.FillRect(shown, tint);
      }
      return;
    }
    case FillMethod::Vertical: {
      const RectF shown = VerticalFillRect(rect, fill_amount_);
      if (frame != nullptr) {
        RectF src = frame->source;
        const float h = src.h * fill_amount_;
        // Keeps the bottom part, as VerticalFillRect does: at 0.25 a source 80 high starts 60
        // lower and is 20 high.
        src.y += src.h - h;
        src.h = h;
        painter.DrawSprite(*frame, src, shown, tint);
      } else {
        painter.FillRect(shown, tint);
      }
      return;
    }
    case FillMethod::Radial:
      painter.DrawFan(RadialFillFan(rect, fill_amount_), frame, rect, tint);
      return;
  }
  if (frame != nullptr) {
    painter.DrawSliced(*frame, rect, tint);
  } else {
    painter.FillRect(rect, tint);
  }
}

}  // namespace engine
