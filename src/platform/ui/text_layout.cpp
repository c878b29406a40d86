/*
 * Breaks styled runs into lines and positions each piece inside a box. SplitUnits turns the runs
 * into words, spaces and newlines, BreakLines fills lines with them, and LayoutText measures the
 * finished lines and aligns them. Fragments name their run by index throughout, so styles are
 * looked up in the same `runs` vector at each step. Without runs the layout comes back in its
 * default state.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/utf8.h"

namespace engine {
namespace {

// A piece of a unit in one style (an index into the runs).
struct Fragment {
  std::size_t run = 0;
  std::string text;
};

enum class UnitKind { Word, Space, Newline };

// The smallest pieces a line is built from: a word never splits unless it cannot fit alone.
struct Unit {
  UnitKind kind = UnitKind::Word;
  std::vector<Fragment> parts;
  // Stays 0 until BreakLines measures the unit.
  float width = 0.0f;
};

// Text of the same run joins the last fragment; a style change inside a word adds another, so one
// word can hold several fragments and still move as a whole.
void AddToUnit(Unit& unit, std::size_t run, std::string_view bytes) {
  if (!unit.parts.empty() && unit.parts.back().run == run) {
    unit.parts.back().text.append(bytes);
  } else {
    unit.parts.push_back({run, std::string(bytes)});
  }
}

std::vector<Unit> SplitUnits(const std::vector<RichTextRun>& runs) {
  std::vector<Unit> units;
  // The returned reference is good only until the next unit is pushed, which may move the vector's
  // storage.
  auto start = [&](UnitKind kind) -> Unit& {
    units.push_back(Unit{kind, {}, 0.0f});
    return units.back();
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::string_view text = runs[r].text;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t begin = pos;
      char32_t cp = 0;
      DecodeUtf8(text, pos, cp);
      std::string_view bytes = text.substr(begin, pos - begin);
      // Dropped, so a carriage return with a line feed makes one line break, not two.
      if (cp == '\r') continue;
      if (cp == '\n') {
        // The empty fragment carries no text; it only records the newline's run, from which an
        // empty line gets its height.
        AddToUnit(start(UnitKind::Newline), r, "");
        continue;
      }
      const bool space = cp == ' ' || cp == '\t';
      const UnitKind kind = space ? UnitKind::Space : UnitKind::Word;
      // Each Hangul or CJK character opens a new unit, so a line may break before it.
      const bool opens_unit = units.empty() || units.back().kind != kind || (!space && IsBreakAnywhereScript(cp));
      Unit& unit = opens_unit ? start(kind) : units.back();
      // A tab is stored as one space, the only character TrimTrailingSpace removes.
      AddToUnit(unit, r, space ? std::string_view(" ") : bytes);
    }
  }
  return units;
}

struct Line {
  std::vector<Fragment> parts;
  std::size_t empty_run = 0;  // the style an empty line takes its height from
};

// Trailing spaces may lie in several fragments of different styles, so an emptied fragment is
// removed and the one before it is trimmed in turn. A line of nothing but spaces ends up with no
// parts.
void TrimTrailingSpace(Line& line) {
  while (!line.parts.empty()) {
    std::string& t = line.parts.back().text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (!t.empty()) break;
    line.parts.pop_back();
  }
}

void AppendFragments(Line& line, const std::vector<Fragment>& parts) {
  for (const Fragment& f : parts) {
    if (!line.parts.empty() && line.parts.back().run == f.run) {
      line.parts.back().text.append(f.text);
    } else {
      line.parts.push_back(f);
    }
  }
}

float MeasureParts(const std::vector<Fragment>& parts, const std::vector<RichTextRun>& runs,
                   const TextMeasure& measure) {
  float w = 0.0f;
  for (const Fragment& f : parts) w += static_cast<float>(measure(f.text, runs[f.run].style).width);
  return w;
}

// Cuts a word wider than the box into pieces that fit, at least one character each.
std::vector<std::vector<Fragment>> CutWord(const Unit& unit, float first_room, float width,
                                           const std::vector<RichTextRun>& runs, const TextMeasure& measure) {
  std::vector<std::vector<Fragment>> pieces(1);
  // The first piece gets only the room it is given, the later ones a full line.
  float room = first_room;
  float used = 0.0f;
  for (const Fragment& f : unit.parts) {
    std::size_t pos = 0;
    while (pos < f.text.size()) {
      const std::size_t begin = pos;
      char32_t cp = 0;
      DecodeUtf8(f.text, pos, cp);
      std::string_view ch = std::string_view(f.text).substr(begin, pos - begin);
      const float w = static_cast<float>(measure(ch, runs[f.run].style).width);
      // The test for an empty piece puts a character wider than the box on a line of its own
      // instead of opening empty pieces. With room 25 and characters 10 wide, two fit, and the
      // third opens a new piece because 20 + 10 is over 25.
      if (used + w > room && !pieces.back().empty()) {
        pieces.emplace_back();
        room = width;
        used = 0.0f;
      }
      std::vector<Fragment>& piece = pieces.back();
      if (!piece.empty() && piece.back().run == f.run) {
        piece.back().text.append(ch);
      } else {
        piece.push_back({f.run, std::string(ch)});
      }
      used += w;
    }
  }
  return pieces;
}

std::vector<Line> BreakLines(std::vector<Unit>& units, const std::vector<RichTextRun>& runs,
                             const TextLayoutOptions& options, const TextMeasure& measure) {
  constexpr float kSlack = 0.01f;  // rounding in measured widths must not wrap an exact fit
  std::vector<Line> lines(1);
  float x = 0.0f;
  bool wrapped_line = false;  // the current line began at a wrap, so leading spaces are dropped
  auto new_line = [&](bool by_wrap) {
    TrimTrailingSpace(lines.back());
    lines.emplace_back();
    x = 0.0f;
    wrapped_line = by_wrap;
  };
  for (Unit& unit : units) {
    if (unit.kind == UnitKind::Newline) {
      // Either the line that ends or the one that begins may stay empty, so both take the
      // newline's run. Text that ends in a newline therefore gets a last blank line of that
      // style's height.
      lines.back().empty_run = unit.parts.front().run;
      new_line(false);
      lines.back().empty_run = unit.parts.front().run;
      continue;
    }
    unit.width = MeasureParts(unit.parts, runs, measure);
    if (unit.kind == UnitKind::Space) {
      // Only spaces after a wrap are dropped; those at the start of the text or after a typed
      // newline stay, so indentation survives.
      if (wrapped_line && lines.back().parts.empty()) continue;
      AppendFragments(lines.back(), unit.parts);
      // A space never wraps and may push x past the width. The next word then wraps, and new_line
      // trims the space away.
      x += unit.width;
      continue;
    }
    // In a box 100 wide with x at 60, a word of 40 still fits and one of 45 goes on. With wrapping
    // off each word stays on the line, whatever its width.
    if (!options.wrap || x + unit.width <= options.width + kSlack) {
      AppendFragments(lines.back(), unit.parts);
      x += unit.width;
      continue;
    }
    const bool line_has_text = x > 0.0f && !lines.back().parts.empty();
    if (line_has_text) new_line(true);
    // After moving to a fresh line the word is tried again whole, and only one wider than the
    // entire box is cut.
    if (unit.width <= options.width + kSlack) {
      AppendFragments(lines.back(), unit.parts);
      x = unit.width;
      continue;
    }
    auto pieces = CutWord(unit, options.width - x, options.width, runs, measure);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) new_line(true);
      AppendFragments(lines.back(), pieces[i]);
      // Measured as a whole rather than summed by character, so the words after the last piece
      // continue from its real width.
      x = MeasureParts(pieces[i], runs, measure);
    }
  }
  TrimTrailingSpace(lines.back());
  return lines;
}

}  // namespace

TextLayout LayoutText(const std::vector<RichTextRun>& runs, const TextLayoutOptions& options,
                      const TextMeasure& measure) {
  TextLayout layout;
  if (runs.empty()) return layout;
  std::vector<Unit> units = SplitUnits(runs);
  std::vector<Line> lines = BreakLines(units, runs, options, measure);

  struct PlacedLine {
    std::size_t first_span = 0;
    float width = 0.0f;
    float height = 0.0f;
  };
  std::vector<PlacedLine> placed;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    PlacedLine p;
    // Spans are stored line by line, so this index and the next line's mark out the spans of one
    // line.
    p.first_span = layout.spans.size();
    for (const Fragment& f : lines[l].parts) {
      // Measured again because units of one run were merged into longer fragments, whose width
      // need not equal the sum of the parts.
      const TextureInfo size = measure(f.text, runs[f.run].style);
      TextSpan span;
      span.text = f.text;
      span.style = runs[f.run].style;
      span.x = p.width;
      span.width = static_cast<float>(size.width);
      span.height = static_cast<float>(size.height);
      span.line = static_cast<int>(l);
      p.width += span.width;
      p.height = std::max(p.height, span.height);
      layout.spans.push_back(std::move(span));
    }
    if (lines[l].parts.empty()) {
      // A blank line produces no span but still takes the height of a space in its style, pushing
      // later lines down.
      p.height = static_cast<float>(measure(" ", runs[lines[l].empty_run].style).height);
    }
    placed.push_back(p);
  }

  float total = 0.0f;
  for (const PlacedLine& p : placed) {
    total += p.height;
    layout.width = std::max(layout.width, p.width);
  }
  layout.height = total;
  layout.line_count = static_cast<int>(placed.size());

  // Can turn negative when the text is taller than the box: 80 in a box of 50 starts at -15 for
  // Middle and -30 for Bottom. The total is needed first, hence the second pass over the lines.
  float y = 0.0f;
  switch (options.vertical) {
    case VerticalAlign::Top: break;
    case VerticalAlign::Middle: y = (options.height - total) * 0.5f; break;
    case VerticalAlign::Bottom: y = options.height - total; break;
  }
  for (std::size_t l = 0; l < placed.size(); ++l) {
    const PlacedLine& p = placed[l];
    float x = 0.0f;
    switch (options.horizontal) {
      case HorizontalAlign::Left: break;
      case HorizontalAlign::Center: x = (options.width - p.width) * 0.5f; break;
      case HorizontalAlign::Right: x = options.width - p.width; break;
    }
    // For a blank line this equals first_span, so the loop below does nothing and only y advances.
    const std::size_t end = l + 1 < placed.size() ? placed[l + 1].first_span : layout.spans.size();
    for (std::size_t s = p.first_span; s < end; ++s) {
      TextSpan& span = layout.spans[s];
      span.x += x;
      // Spans of different heights share the line's bottom edge: one 24 high in a line of 40
      // starts 16 lower than the line.
      span.y = y + (p.height - span.height);
    }
    y += p.height;
  }
  return layout;
}

}  // namespace engine
