#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_device.h"
#include "platform/ui/rich_text.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// The size one line of text takes in one style, on the reference canvas.
using TextMeasure = std::function<TextureInfo(std::string_view utf8, const TextStyle& style)>;

struct TextLayoutOptions {
  float width = 0.0f;   // the box the text is laid out in
  float height = 0.0f;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;     // break lines that would run past the width
};

// One piece of one line in one style, placed relative to the box's top-left corner.
struct TextSpan {
  std::string text;
  TextStyle style;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  int line = 0;
};

struct TextLayout {
  std::vector<TextSpan> spans;
  int line_count = 0;
  float width = 0.0f;   // the widest line
  float height = 0.0f;  // all lines together
};

// Lays styled runs out in lines: '\n' breaks a line; with wrapping on, lines break at spaces and
// between Hangul or CJK characters, and a word wider than the box is cut between characters.
// Spaces where a line wraps are dropped. Pieces of different sizes on one line share its bottom.
TextLayout LayoutText(const std::vector<RichTextRun>& runs, const TextLayoutOptions& options,
                      const TextMeasure& measure);

}  // namespace engine
