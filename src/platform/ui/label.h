#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_graphic.h"

namespace engine {

// A text in its rectangle: rich-text colour, bold and size tags, line breaks, word wrapping
// (Korean also between syllables) and alignment. Labels let the pointer through by default.
class Label : public UiGraphic {
 public:
  Label() { raycast_target = false; }

  int font_size = 32;  // pixels on the reference canvas
  bool bold = false;
  Color color = Color::White();
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;
  bool rich_text = true;  // off for text the player typed
  // A dark rim round the glyphs (canvas pixels, 0 for none) for text drawn over the world.
  int outline = 0;
  Color outline_color{0, 0, 0, 255};

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { text_ = std::string(text); }

  TextStyle BaseStyle() const { return {font_size, bold, color, outline, outline_color}; }
  // The laid-out lines in a box of `box` canvas units, measured by `measure`.
  TextLayout Layout(Vec2 box, const TextMeasure& measure) const;
  // The height the text needs at the label's current width (for scrolled texts).
  float PreferredHeight() const;

  void Draw(UiPainter& painter, const UiPlacement& placement) override;

 private:
  // The last drawn layout, kept while nothing it depends on changes (texts are set every frame).
  struct LayoutKey {
    std::string text;
    Vec2 box{};
    int font_size = 0;
    bool bold = false;
    Color color{};
    int outline = 0;
    Color outline_color{};
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = false;
    bool rich_text = false;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey Key(Vec2 box) const;

  std::string text_;
  bool cached_ = false;
  LayoutKey cached_key_;
  TextLayout cached_layout_;
};

}  // namespace engine
