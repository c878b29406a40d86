// The strict UTF-8 the format reads, as .NET's decoder with errors turned on reads it.
#include "platform/nrbf/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::nrbf::utf8 {
namespace {

// The result is the offset where the bad sequence starts, not where decoding gave up: for 'x', EA,
// B0 it is 1, the lead byte, although the data ends at 3. Valid input, empty input included, gives
// nullopt.
TEST(StrictUtf8, FindsTheFirstBadSequence) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<std::size_t> bad;
  };
  // Bytes can look well formed and still be refused: C0 AF is '/' in two bytes, ED A0 80 is the
  // surrogate U+D800, and F4 90 80 80 is U+110000, one past the last code point.
  const Case cases[] = {
      {"empty", {}, std::nullopt},
      {"ascii and hangul", {'a', 0xEA, 0xB0, 0x80, 'b'}, std::nullopt},
      {"four bytes at the top", {0xF4, 0x8F, 0xBF, 0xBF}, std::nullopt},
      {"overlong slash", {'a', 0xC0, 0xAF}, 1},
      {"overlong three bytes", {0xE0, 0x80, 0xAF}, 0},
      {"encoded surrogate", {'a', 'b', 0xED, 0xA0, 0x80}, 2},
      {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, 0},
      {"cut short", {'x', 0xEA, 0xB0}, 1},
      {"stray continuation", {'x', 'y', 0x80}, 2},
      {"five-byte lead", {0xF8, 0x88, 0x80, 0x80, 0x80}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindInvalid(c.bytes), c.bad) << c.name;
}

TEST(StrictUtf8, DecodesOneSequenceAndItsLength) {
  // The bad 0xC0 after the character must not matter, as only the first sequence is decoded.
  const std::vector<std::uint8_t> hangul_then_more{0xEA, 0xB0, 0x80, 0xC0};
  auto one = DecodeOne(hangul_then_more);
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->value, U'\uAC00');
  EXPECT_EQ(one->length, 3u);
  EXPECT_FALSE(DecodeOne(std::vector<std::uint8_t>{0xC1, 0x81}).has_value());
  EXPECT_FALSE(DecodeOne(std::vector<std::uint8_t>{0xEA, 0xB0}).has_value());
  EXPECT_FALSE(DecodeOne(std::vector<std::uint8_t>{}).has_value());
}

TEST(StrictUtf8, Utf16WithAnUnpairedSurrogateIsRefused) {
  EXPECT_EQ(FromUtf16(std::u16string(u"가a\U0001F600")), std::optional<std::string>("가a\xF0\x9F\x98\x80"));
  // Refused in turn: a high surrogate at the end, a low one without a high one before it, and a
  // high one followed by a letter.
  EXPECT_EQ(FromUtf16(std::u16string{char16_t{0xD83D}}), std::nullopt);
  EXPECT_EQ(FromUtf16(std::u16string{char16_t{0xDE00}, u'a'}), std::nullopt);
  EXPECT_EQ(FromUtf16(std::u16string{char16_t{0xD83D}, u'a'}), std::nullopt);
  std::string out;
  Append(U'\U0010FFFF', out);
  EXPECT_EQ(out, "\xF4\x8F\xBF\xBF");
}

}  // namespace
}  // namespace engine::nrbf::utf8
