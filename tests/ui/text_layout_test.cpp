/*
 * Checks how styled text is broken into lines and placed in a box, without any real font. Lay()
 * parses the markup, then passes the styled text to LayoutText with a measuring function whose
 * widths can be worked out by hand. Lines() joins the resulting spans back into one string per
 * line for the wrapping table. The other tests look at the spans themselves, for their position,
 * style and line number.
 */
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/utf8.h"

namespace engine {
namespace {

// A fixed metric: a narrow character is half the size wide, a Hangul one the full size; a line is
// the size high.
TextureInfo FakeMeasure(std::string_view text, const TextStyle& style) {
  int width = 0;
  std::size_t pos = 0;
  char32_t cp = 0;
  // DecodeUtf8 moves pos past the character it reads, which is what ends the loop.
  while (pos < text.size()) {
    DecodeUtf8(text, pos, cp);
    // Depends on the style's own size, so a size of 40 gives a narrow character 20.
    width += IsBreakAnywhereScript(cp) ? style.size : style.size / 2;
  }
  return {width, style.size};
}

// Size 20: narrow characters 10 wide, Hangul 20, lines 20 high.
TextLayout Lay(std::string_view text, float width, bool wrap = true, HorizontalAlign h = HorizontalAlign::Left,
               VerticalAlign v = VerticalAlign::Top, float height = 100.0f) {
  TextLayoutOptions options;
  options.width = width;
  options.height = height;
  options.horizontal = h;
  options.vertical = v;
  options.wrap = wrap;
  // The tags are gone before anything is measured, so they add no width.
  return LayoutText(ParseRichText(text, TextStyle{20, false, Color::White()}), options, FakeMeasure);
}

// The text of each line, spans joined.
std::vector<std::string> Lines(const TextLayout& layout) {
  // Sized from line_count and not from the spans, because an empty line has no span and still has
  // to appear as an empty string.
  std::vector<std::string> lines(static_cast<std::size_t>(layout.line_count));
  for (const TextSpan& s : layout.spans) lines[static_cast<std::size_t>(s.line)] += s.text;
  return lines;
}

using Strings = std::vector<std::string>;

struct WrapCase {
  // Shown by the operator below when a case fails, in place of the raw contents.
  const char* name;
  std::string text;
  float width;
  Strings lines;
};

std::ostream& operator<<(std::ostream& os, const WrapCase& c) { return os << c.name; }

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksLines) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(Lines(Lay(c.text, c.width)), c.lines);
}

// Widths follow from 10 for a narrow character and 20 for a Hangul one. "hello world" needs 110,
// so at 60 it breaks at the space. "abc def" is exactly 70 and stays whole. In "못낀다." two
// syllables take 40 and a third would make 60, over the 50 allowed. "cdefgh" starts a new line
// after "ab" before it is cut, four characters to a width of 40.
INSTANTIATE_TEST_SUITE_P(
    Text, Wrapping,
    ::testing::Values(WrapCase{"fits", "hello", 100.0f, {"hello"}},
                      WrapCase{"breaks at the space, which is dropped", "hello world", 60.0f, {"hello", "world"}},
                      WrapCase{"an exact fit stays on one line", "abc def", 70.0f, {"abc def"}},
                      WrapCase{"several spaces at the wrap are dropped", "aaaa   bbbb", 45.0f, {"aaaa", "bbbb"}},
                      WrapCase{"newline", "a\nb", 100.0f, {"a", "b"}},
                      WrapCase{"empty line between", "a\n\nb", 100.0f, {"a", "", "b"}},
                      WrapCase{"windows newline", "a\r\nb", 100.0f, {"a", "b"}},
                      WrapCase{"trailing newline", "a\n", 100.0f, {"a", ""}},
                      WrapCase{"hangul between syllables", "가나다라마", 50.0f, {"가나", "다라", "마"}},
                      WrapCase{"hangul words prefer the space", "안녕 하세요", 60.0f, {"안녕", "하세요"}},
                      WrapCase{"hangul with punctuation", "못낀다.", 50.0f, {"못낀", "다."}},
                      WrapCase{"a word wider than the box is cut", "abcdefghij", 35.0f, {"abc", "def", "ghi", "j"}},
                      WrapCase{"a long word after a short one", "ab cdefgh", 40.0f, {"ab", "cdef", "gh"}},
                      WrapCase{"markup does not count", "<b>aaa</b> <color=#FF0000>bbb</color>", 50.0f,
                               {"aaa", "bbb"}},
                      WrapCase{"newline and wrap together", "aaa bbb\nc", 40.0f, {"aaa", "bbb", "c"}}));

TEST(TextLayout, EmptyTextHasNoLines) {
  const TextLayout layout = Lay("", 100.0f);
  EXPECT_EQ(layout.line_count, 0);
  EXPECT_TRUE(layout.spans.empty());
  EXPECT_EQ(layout.height, 0.0f);
}

TEST(TextLayout, WithoutWrappingOnlyNewlinesBreak) {
  // Only one character would fit in a width of 10, yet the line stays whole.
  EXPECT_EQ(Lines(Lay("hello world\nx", 10.0f, false)), (Strings{"hello world", "x"}));
}

TEST(TextLayout, EmptyLinesKeepTheirHeight) {
  const TextLayout layout = Lay("a\n\nb", 100.0f);
  EXPECT_EQ(layout.height, 60.0f);
  ASSERT_EQ(layout.spans.size(), 2u);
  // The empty line has no span but takes its 20, so the third line starts at 40.
  EXPECT_EQ(layout.spans[1].y, 40.0f);
}

TEST(TextLayout, StylesInOneWordStayTogetherAndSitSideBySide) {
  // "hello" takes 50 of the 55, so the x has to wrap. The space at the break leaves no span, which
  // makes three in all.
  const TextLayout layout = Lay("he<b>llo</b> x", 55.0f);
  ASSERT_EQ(layout.line_count, 2);
  ASSERT_EQ(layout.spans.size(), 3u);
  EXPECT_EQ(layout.spans[0].text, "he");
  EXPECT_EQ(layout.spans[1].text, "llo");
  EXPECT_TRUE(layout.spans[1].style.bold);
  // Right after "he", two characters of 10.
  EXPECT_EQ(layout.spans[1].x, 20.0f);
  EXPECT_EQ(layout.spans[2].text, "x");
  EXPECT_EQ(layout.spans[2].line, 1);
  EXPECT_EQ(layout.spans[2].x, 0.0f);
}

TEST(TextLayout, Alignment) {
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    float x;
    float y;
  };
  // "ab" is 20 x 20 in a 100 x 100 box.
  for (const Case& c : {Case{HorizontalAlign::Left, VerticalAlign::Top, 0.0f, 0.0f},
                        Case{HorizontalAlign::Center, VerticalAlign::Middle, 40.0f, 40.0f},
                        Case{HorizontalAlign::Right, VerticalAlign::Bottom, 80.0f, 80.0f}}) {
    // The free space is 80 each way: none of it, half of it or all of it goes before the text.
    const TextLayout layout = Lay("ab", 100.0f, true, c.h, c.v, 100.0f);
    ASSERT_EQ(layout.spans.size(), 1u);
    EXPECT_EQ(layout.spans[0].x, c.x);
    EXPECT_EQ(layout.spans[0].y, c.y);
  }
}

TEST(TextLayout, EachLineIsAlignedOnItsOwn) {
  const TextLayout layout = Lay("aaaa\nbb", 100.0f, true, HorizontalAlign::Center);
  ASSERT_EQ(layout.spans.size(), 2u);
  // The lines are 40 and 20 wide, which leaves 60 and 80 to halve.
  EXPECT_EQ(layout.spans[0].x, 30.0f);
  EXPECT_EQ(layout.spans[1].x, 40.0f);
  // The widest line, not the width of the box.
  EXPECT_EQ(layout.width, 40.0f);
}

TEST(TextLayout, MixedSizesShareTheLineBottom) {
  const TextLayout layout = Lay("<size=40>A</size>b", 100.0f);
  ASSERT_EQ(layout.spans.size(), 2u);
  EXPECT_EQ(layout.spans[0].y, 0.0f);
  // The line is as high as its tallest span, 40, so the 20-high one starts 20 down.
  EXPECT_EQ(layout.spans[1].y, 20.0f);
  EXPECT_EQ(layout.spans[1].x, 20.0f);
  EXPECT_EQ(layout.height, 40.0f);
}

TEST(TextLayout, WrappedLinesAreAlignedWithoutTheirSpaces) {
  const TextLayout layout = Lay("abc def", 50.0f, true, HorizontalAlign::Right);
  ASSERT_EQ(layout.spans.size(), 2u);
  EXPECT_EQ(layout.spans[0].text, "abc");
  // 50 less 30 for the letters. Counting the dropped space would give 10.
  EXPECT_EQ(layout.spans[0].x, 20.0f);
}

}  // namespace
}  // namespace engine
