/*
 * Pins down that the UTF-8 helpers count, cut and filter text by whole characters rather than
 * bytes, and what they do with malformed input.
 */
#include "platform/ui/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, CountsCharactersNotBytes) {
  EXPECT_EQ(CountCodePoints(""), 0u);
  EXPECT_EQ(CountCodePoints("abc"), 3u);
  EXPECT_EQ(CountCodePoints("가나다"), 3u);
  EXPECT_EQ(std::string("가나다").size(), 9u);
  EXPECT_EQ(CountCodePoints("a가\xF0\x9F\x98\x80"), 3u);  // an emoji is four bytes
}

TEST(Utf8, FirstCharacters) {
  EXPECT_EQ(FirstCodePoints("가나다라", 2), "가나");
  EXPECT_EQ(FirstCodePoints("ab", 5), "ab");
  EXPECT_EQ(FirstCodePoints("가a나", 2), "가a");
}

TEST(Utf8, PopTakesOneWholeCharacter) {
  std::string s = "a가\xF0\x9F\x98\x80";
  PopCodePoint(s);
  EXPECT_EQ(s, "a가");
  PopCodePoint(s);
  EXPECT_EQ(s, "a");
  PopCodePoint(s);
  EXPECT_EQ(s, "");
  // Popping from an empty string must leave it empty.
  PopCodePoint(s);
  EXPECT_EQ(s, "");
  // Stray continuation bytes have no lead byte to belong to, so one pop takes a single byte and
  // leaves the letter before them alone.
  std::string broken = "a\x80\x80";
  PopCodePoint(broken);
  EXPECT_EQ(broken, "a\x80");
}

TEST(Utf8, PrintableDropsBrokenBytesAndControls) {
  EXPECT_EQ(PrintableUtf8("가\xFF나"), "가나");
  EXPECT_EQ(PrintableUtf8("a\x01\n\tb\x7F"), "ab");
  EXPECT_EQ(PrintableUtf8("\xC0\xAF"), "");          // an overlong '/'
  EXPECT_EQ(PrintableUtf8("\xED\xA0\x80x"), "x");    // a surrogate
  EXPECT_EQ(PrintableUtf8("\xEA\xB0"), "");          // cut short
}

}  // namespace
}  // namespace engine
