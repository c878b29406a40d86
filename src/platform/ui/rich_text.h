#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_device.h"

namespace engine {

// One stretch of text drawn in one style.
struct RichTextRun {
  std::string text;
  TextStyle style;
  bool operator==(const RichTextRun& o) const {
    return text == o.text && style.size == o.style.size && style.bold == o.style.bold && style.color == o.style.color;
  }
};

// Splits marked-up text into styled runs. Understood: <color=#RRGGBB>, <color=#RRGGBBAA>, <b> and
// <size=N>, each with its closing tag, nested. A tag that is unknown, badly written, never closed,
// or closed out of order stays in the text as it was typed. Adjacent runs of one style merge;
// empty text gives no runs.
std::vector<RichTextRun> ParseRichText(std::string_view text, const TextStyle& base);

// The text as one run, markup untouched: for labels that show what the player typed.
std::vector<RichTextRun> PlainTextRuns(std::string_view text, const TextStyle& base);

}  // namespace engine
