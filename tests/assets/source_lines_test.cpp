/*
 * Checks how source text becomes numbered lines of words, and how the attributes and per-frame
 * values on those lines are read. Faults are compared as whole messages, because file name and
 * line number are what an artist needs to find the mistake.
 */
#include "assetgen/source_lines.h"

#include <gtest/gtest.h>

#include "assetgen/attributes.h"
#include "assetgen/values.h"

namespace assetgen {
namespace {

TEST(SourceLines, SplitsWordsKeepsQuotedBlanksAndDropsComments) {
  const auto lines = ParseSourceText("a.vec",
                                     "# a comment line\n"
                                     "\n"
                                     "sprite \"Damage Skin/01/damage_0\" fill=#ff8800  # trailing\n"
                                     "  grid ..##..\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].tokens, (std::vector<std::string>{"sprite", "Damage Skin/01/damage_0", "fill=#ff8800"}));
  EXPECT_EQ(lines[1].tokens, (std::vector<std::string>{"grid", "..##.."}));
}

TEST(SourceLines, UnclosedQuoteNamesFileAndLine) {
  try {
    ParseSourceText("sounds.sfx", "sound a\nsound \"b\n");
    FAIL() << "no error";
  } catch (const SourceError& error) {
    EXPECT_STREQ(error.what(), "sounds.sfx:2: unclosed quote");
  }
}

TEST(Attributes, UnknownKeyIsReportedWithItsLine) {
  const auto lines = ParseSourceText("x.vec", "\n\nrect 0 0 4 4 fill=#fff fil=#000\n");
  Attributes attributes(lines[0], 1);
  // Taking "fill" marks it as used, which leaves "fil" as the one to report.
  attributes.Take("fill");
  try {
    attributes.RejectUnused();
    FAIL() << "no error";
  } catch (const SourceError& error) {
    EXPECT_STREQ(error.what(), "x.vec:3: unknown attribute 'fil'");
  }
}

TEST(FrameValues, ListsPickByFrameAndRangesRunFromFirstToLastFrame) {
  const SourceLine line{"f", 1, {}};
  // The braces hold the frame index and the frame count. A list starts over when it runs out:
  // frame 4 of three entries is 4 mod 3 = 1, the second.
  EXPECT_DOUBLE_EQ(ParseFrameNumber(line, "1|2|3", {4, 6}), 2.0);
  EXPECT_DOUBLE_EQ(ParseFrameNumber(line, "-4~8", {0, 5}), -4.0);
  // The range is divided by the count less one, so the last frame reaches its end: -4 + 12 * 2 / 4
  // = 2.
  EXPECT_DOUBLE_EQ(ParseFrameNumber(line, "-4~8", {2, 5}), 2.0);
  EXPECT_DOUBLE_EQ(ParseFrameNumber(line, "-4~8", {4, 5}), 8.0);
  EXPECT_DOUBLE_EQ(ParseFrameNumber(line, "7", {3, 5}), 7.0);
  EXPECT_THROW(ParseFrameNumber(line, "7x", {0, 1}), SourceError);
  EXPECT_THROW(ParseFrameNumber(line, "1||2", {0, 1}), SourceError);
}

}  // namespace
}  // namespace assetgen
