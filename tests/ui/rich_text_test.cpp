/*
 * Checks the parser that turns text with bold, colour and size tags into runs, each a piece of
 * text with a single style. One parameterised test walks a table of inputs and compares the
 * resulting runs field by field. The table holds the parser to one rule: a tag that is unknown,
 * malformed or not properly paired stays in the text as written, while valid pairs still take
 * effect. A last test covers the function that keeps markup as plain text.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// These must match the hex digits in the table's markup. Six-digit colours give full alpha, hence
// the 0xFF at the end.
constexpr Color kWhite = Color::White();
constexpr Color kGold{0xFF, 0xD7, 0x00, 0xFF};
constexpr Color kGreen{0x0B, 0xA1, 0x28, 0xFF};
constexpr Color kRed{0xFF, 0x00, 0x00, 0xFF};

// The defaults equal the base style that Parses hands to the parser, so Run("x") means text no tag
// has touched. Change both together.
RichTextRun Run(std::string text, int size = 32, bool bold = false, Color color = kWhite) {
  return {std::move(text), TextStyle{size, bold, color}};
}

struct Case {
  const char* name;
  std::string input;
  std::vector<RichTextRun> expected;
};

// GoogleTest prints a failing parameter through this operator. It must stay in the namespace of
// Case to be found.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class RichTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTable, Parses) {
  const Case& c = GetParam();
  const auto runs = ParseRichText(c.input, TextStyle{32, false, kWhite});
  // Must be an ASSERT, since the loop below indexes both vectors by the same i and would run past
  // the shorter one.
  ASSERT_EQ(runs.size(), c.expected.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.expected[i].text) << "run " << i;
    EXPECT_EQ(runs[i].style.size, c.expected[i].style.size) << "run " << i;
    EXPECT_EQ(runs[i].style.bold, c.expected[i].style.bold) << "run " << i;
    EXPECT_EQ(runs[i].style.color, c.expected[i].style.color) << "run " << i;
  }
}

// A closing tag counts only when it matches the innermost open tag. In "closed out of order" the
// </b> arrives while the colour is open, so it stays as text inside the red run; </color> then
// closes properly, and the <b> left without a partner is text too. In "inner tag never closed" the
// open size blocks </b>, so nothing pairs and the whole input returns as one run. Neighbouring
// literal pieces of equal style are expected joined, not split at each failed tag.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTable,
    ::testing::Values(
        Case{"empty", "", {}},
        Case{"plain", "plain text", {Run("plain text")}},
        Case{"hangul untouched", "레벨이 낮아서 못낀다.", {Run("레벨이 낮아서 못낀다.")}},
        Case{"bold in the middle", "a<b>b</b>c", {Run("a"), Run("b", 32, true), Run("c")}},
        Case{"colour and bold nested", "<color=#FFD700><b>[잠재 : 레어]</b></color>",
             {Run("[잠재 : 레어]", 32, true, kGold)}},
        Case{"lower-case hex", "<color=#ffd700>x</color>", {Run("x", 32, false, kGold)}},
        Case{"colour with alpha", "<color=#FF000080>x</color>", {Run("x", 32, false, Color{255, 0, 0, 0x80})}},
        Case{"size", "<size=48>Lv. 120</size>", {Run("Lv. 120", 48)}},
        Case{"three deep", "<size=48><color=#0BA128>초록색</color> 달팽이</size>",
             {Run("초록색", 48, false, kGreen), Run(" 달팽이", 48)}},
        Case{"same tag nested", "<size=20>a<size=40>b</size>c</size>", {Run("a", 20), Run("b", 40), Run("c", 20)}},
        Case{"line breaks kept", "<color=#FF0000>\n\n<b>x</b></color>\n",
             {Run("\n\n", 32, false, kRed), Run("x", 32, true, kRed), Run("\n")}},
        Case{"empty pair draws nothing", "<b></b>", {}},
        Case{"unknown tag", "<i>x</i>", {Run("<i>x</i>")}},
        Case{"unclosed at end", "<b>x", {Run("<b>x")}},
        Case{"stray closing tag", "x</b>y", {Run("x</b>y")}},
        Case{"closed out of order", "<b><color=#FF0000>x</b></color>", {Run("<b>"), Run("x</b>", 32, false, kRed)}},
        Case{"inner tag never closed", "<b>a<size=40>b</b>", {Run("<b>a<size=40>b</b>")}},
        Case{"size not a number", "<size=abc>x</size>", {Run("<size=abc>x</size>")}},
        Case{"size zero", "<size=0>x</size>", {Run("<size=0>x</size>")}},
        Case{"size empty", "<size=>x</size>", {Run("<size=>x</size>")}},
        Case{"size with sign", "<size=+5>x</size>", {Run("<size=+5>x</size>")}},
        Case{"colour by name", "<color=red>x</color>", {Run("<color=red>x</color>")}},
        Case{"colour too short", "<color=#FFF>x</color>", {Run("<color=#FFF>x</color>")}},
        Case{"colour not hex", "<color=#GG0000>x</color>", {Run("<color=#GG0000>x</color>")}},
        Case{"lone angle brackets", "1 < 2 > 0", {Run("1 < 2 > 0")}},
        Case{"angle bracket before a tag", "1<2 <b>x</b>", {Run("1<2 "), Run("x", 32, true)}},
        Case{"unterminated tag", "a <b", {Run("a <b")}},
        Case{"valid inside malformed", "<u><b>x</b></u>", {Run("<u>"), Run("x", 32, true), Run("</u>")}}));

TEST(RichText, PlainRunsKeepMarkup) {
  // The bold tags must neither vanish nor switch on bold; the run keeps the style passed in.
  const auto runs = PlainTextRuns("<b>nick</b>", TextStyle{});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>nick</b>");
  EXPECT_FALSE(runs[0].style.bold);
}

}  // namespace
}  // namespace engine
