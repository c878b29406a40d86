/*
 * Splits marked-up text into styled runs in three passes. Tokenize cuts the text into plain
 * stretches and well-formed tags, MatchTags marks the tags that pair up, and ParseRichText walks
 * the tokens with a stack of styles. A marked opening tag pushes a style and its partner pops it,
 * while unmarked tags go out as they were typed. Tokens are views into the caller's text; the
 * finished runs own copies.
 */
#include "platform/ui/rich_text.h"

#include <cstdint>
#include <optional>

namespace engine {
namespace {

enum class TagKind { Bold, Color, Size };

struct Token {
  std::string_view raw;  // the tag as typed, or the plain text
  bool is_tag = false;
  bool closing = false;
  TagKind kind = TagKind::Bold;
  Color color{};
  int size = 0;
  bool valid = false;  // a tag with its partner, in order
};

constexpr int kLargestSize = 1000;

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Reads two[0] and two[1] unchecked, so the caller must pass two characters; the length test in
// ParseColor guarantees that. For example, "80" gives 8 * 16 + 0 = 128.
std::optional<std::uint8_t> HexByte(std::string_view two) {
  auto hi = HexDigit(two[0]);
  auto lo = HexDigit(two[1]);
  if (!hi || !lo) return std::nullopt;
  return static_cast<std::uint8_t>(*hi * 16 + *lo);
}

std::optional<Color> ParseColor(std::string_view value) {
  // Seven characters are the hash and three byte pairs, nine add an alpha pair. Testing the length
  // first keeps value[0] and each substr below within the text.
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value[0] != '#') return std::nullopt;
  Color c;
  auto r = HexByte(value.substr(1, 2));
  auto g = HexByte(value.substr(3, 2));
  auto b = HexByte(value.substr(5, 2));
  if (!r || !g || !b) return std::nullopt;
  c.r = *r;
  c.g = *g;
  c.b = *b;
  c.a = 255;
  if (value.size() == 9) {
    auto a = HexByte(value.substr(7, 2));
    if (!a) return std::nullopt;
    c.a = *a;
  }
  return c;
}

std::optional<int> ParseSize(std::string_view value) {
  // Four digits are enough for the largest size, 1000, and keep n at 9999 or less, so the sum
  // cannot overflow. Leading zeros pass: "0040" reads as 40.
  if (value.empty() || value.size() > 4) return std::nullopt;
  int n = 0;
  for (char ch : value) {
    if (ch < '0' || ch > '9') return std::nullopt;
    n = n * 10 + (ch - '0');
  }
  if (n < 1 || n > kLargestSize) return std::nullopt;
  return n;
}

// Reads the inside of <...>; nullopt when it is not one of the tags we draw.
std::optional<Token> ParseTag(std::string_view body) {
  Token t;
  t.is_tag = true;
  if (!body.empty() && body[0] == '/') {
    t.closing = true;
    body.remove_prefix(1);
    if (body == "b") t.kind = TagKind::Bold;
    else if (body == "color") t.kind = TagKind::Color;
    else if (body == "size") t.kind = TagKind::Size;
    else return std::nullopt;
    return t;
  }
  if (body == "b") {
    t.kind = TagKind::Bold;
    return t;
  }
  constexpr std::string_view kColor = "color=";
  constexpr std::string_view kSize = "size=";
  if (body.starts_with(kColor)) {
    auto c = ParseColor(body.substr(kColor.size()));
    if (!c) return std::nullopt;
    t.kind = TagKind::Color;
    t.color = *c;
    return t;
  }
  if (body.starts_with(kSize)) {
    auto s = ParseSize(body.substr(kSize.size()));
    if (!s) return std::nullopt;
    t.kind = TagKind::Size;
    t.size = *s;
    return t;
  }
  return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t plain_start = 0;
  std::size_t i = 0;
  // Emits the plain text from plain_start up to `end`. Two tags side by side leave nothing between
  // them and get no token.
  auto flush_plain = [&](std::size_t end) {
    if (end > plain_start) {
      Token t;
      t.raw = text.substr(plain_start, end - plain_start);
      tokens.push_back(t);
    }
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i + 1);
    const std::size_t next_open = text.find('<', i + 1);
    // Another opening bracket before the closing one means no tag starts here. Skipping just this
    // one character lets the scan reach the later bracket and still read a tag there.
    if (close == std::string_view::npos || (next_open != std::string_view::npos && next_open < close)) {
      ++i;  // a lone '<' is just a character
      continue;
    }
    auto tag = ParseTag(text.substr(i + 1, close - i - 1));
    if (!tag) {
      // plain_start stays where it was, so the unknown tag ends up in one token with the plain
      // text around it.
      i = close + 1;  // an unknown tag stays in the plain text
      continue;
    }
    flush_plain(i);
    tag->raw = text.substr(i, close - i + 1);
    tokens.push_back(*tag);
    i = close + 1;
    plain_start = i;
  }
  flush_plain(text.size());
  return tokens;
}

// A closing tag pairs only with the innermost open tag of its kind; everything else is literal.
void MatchTags(std::vector<Token>& tokens) {
  // Indices of the opening tags still waiting for a partner, innermost last.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.is_tag) continue;
    if (!t.closing) {
      open.push_back(i);
      continue;
    }
    // A closing tag of another kind leaves the stack alone. With bold opened, colour opened, bold
    // closed, colour closed, the bold closing meets colour on top and stays literal, the colour
    // pair matches, and the bold opening is never paired, so it is literal too.
    if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].valid = true;
      t.valid = true;
      open.pop_back();
    }
  }
}

void Append(std::vector<RichTextRun>& runs, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  if (!runs.empty()) {
    RichTextRun& last = runs.back();
    // Only the properties a tag can change are compared. The outline comes from the same base
    // style in each run of a parse, so it cannot differ here.
    if (last.style.size == style.size && last.style.bold == style.bold && last.style.color == style.color) {
      last.text.append(text);
      return;
    }
  }
  runs.push_back({std::string(text), style});
}

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  std::vector<Token> tokens = Tokenize(text);
  MatchTags(tokens);
  std::vector<RichTextRun> runs;
  // The base style stays at the bottom: valid tags come in nested pairs, so each pop removes just
  // what its partner pushed and back() always has a style.
  std::vector<TextStyle> styles{base};
  for (const Token& t : tokens) {
    if (!t.is_tag || !t.valid) {
      Append(runs, t.raw, styles.back());
      continue;
    }
    if (t.closing) {
      styles.pop_back();
      continue;
    }
    // Starts from the enclosing style, so a tag changes one property and keeps the others: a size
    // tag inside bold text gives text that is both bold and resized.
    TextStyle next = styles.back();
    switch (t.kind) {
      case TagKind::Bold: next.bold = true; break;
      case TagKind::Color: next.color = t.color; break;
      case TagKind::Size: next.size = t.size; break;
    }
    styles.push_back(next);
  }
  return runs;
}

std::vector<RichTextRun> PlainTextRuns(std::string_view text, const TextStyle& base) {
  std::vector<RichTextRun> runs;
  Append(runs, text, base);
  return runs;
}

}  // namespace engine
