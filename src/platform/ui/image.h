#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/ui_graphic.h"

namespace engine {

// A picture by resource path, or a plain coloured box when it has none. A picture with slice
// borders (window frames) stretches without stretching its corners. `fill_amount` shows only
// part of it: from the left (gauges), from the bottom, or swept clockwise from the top
// (cool-down shades).
class Image : public UiGraphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial };

  Color color = Color::White();  // multiplies the picture; the box's colour without one
  FillMethod fill_method = FillMethod::None;

  const std::string& sprite() const { return sprite_path_; }
  // "" draws a plain box.
  void SetSprite(std::string_view resource_path);
  // Another image's picture (copying an icon from one widget to another).
  void SetSpriteFrom(const Image& other) { SetSprite(other.sprite()); }

  float fill_amount() const { return fill_amount_; }
  // Kept in [0, 1]; a value that is not a number reads as 0.
  void SetFillAmount(float amount);

  // A tint on top of `color`, set by the button it belongs to (pressed, disabled).
  void SetStateTint(Color tint) { state_tint_ = tint; }
  Color StateTint() const { return state_tint_; }

  void Draw(UiPainter& painter, const UiPlacement& placement) override;

 private:
  std::string sprite_path_;
  float fill_amount_ = 1.0f;
  Color state_tint_ = Color::White();
};

// Multiplies two colours channel by channel.
Color MultiplyColor(Color a, Color b);

}  // namespace engine
