/*
 * Lays out a label's text and paints the resulting spans. Draw keeps the last layout beside the
 * inputs it was built from and calls Layout again only when one of them differs. PreferredHeight
 * uses the same Layout but takes its measurer from the UI system and bypasses that cache.
 */
#include "platform/ui/label.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace engine {

TextLayout Label::Layout(Vec2 box, const TextMeasure& measure) const {
  const TextStyle base = BaseStyle();
  const auto runs = rich_text ? ParseRichText(text_, base) : PlainTextRuns(text_, base);
  TextLayoutOptions options;
  options.width = box.x;
  options.height = box.y;
  options.horizontal = horizontal;
  options.vertical = vertical;
  options.wrap = wrap;
  return LayoutText(runs, options, measure);
}

float Label::PreferredHeight() const {
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  const Vec2 box = rect != nullptr ? rect->Placement().size : Vec2{};
  return Layout(box, scene().Service<UiSystem>().Measure()).height;
}

Label::LayoutKey Label::Key(Vec2 box) const {
  // The values must follow the field order of LayoutKey. A new setting that Layout reads belongs
  // in both, or Draw goes on showing the old layout after it changes.
  return {text_, box, font_size, bold, color, outline, outline_color, horizontal, vertical, wrap, rich_text};
}

void Label::Draw(UiPainter& painter, const UiPlacement& placement) {
  if (text_.empty() || !painter.Visible(placement.Rect())) return;
  LayoutKey key = Key(placement.size);
  if (!cached_ || !(key == cached_key_)) {
    cached_layout_ = Layout(placement.size, [&painter](std::string_view t, const TextStyle& s) {
      return painter.device().MeasureText(t, s);
    });
    cached_key_ = std::move(key);
    cached_ = true;
  }
  for (const TextSpan& span : cached_layout_.spans) {
    const Vec2 top_left = placement.ToCanvas({span.x, span.y});
    // Text in the label's own colour already carries its alpha; multiplying once more would turn
    // 128 into about 64.
    TextStyle style = span.style;
    // A fading label fades its tagged colours too.
    if (!(style.color == color)) style.color.a = MultiplyColor(style.color, color).a;
    style.outline_color.a = MultiplyColor(style.outline_color, color).a;
    painter.DrawText(span.text, style, top_left, placement.scale.y);
  }
}

}  // namespace engine
