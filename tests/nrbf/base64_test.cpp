/*
 * Tests Base64 in both directions: known pairs, round trips over many lengths, and malformed text
 * that must be refused with a reason and an offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/base64.h"

namespace engine::nrbf {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Base64Test, EncodesTheRfcExamples) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(EncodeBase64(Bytes(plain)), encoded);
    auto decoded = DecodeBase64(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(*decoded, Bytes(plain));
  }
}

TEST(Base64Test, EveryByteValueAndLengthRoundTrips) {
  std::vector<std::uint8_t> bytes;
  // Lengths 0 to 299 cover each remainder modulo 3, and so each padding form. Since 7 is odd, n *
  // 7 + 3 takes all 256 byte values within 256 steps.
  for (int n = 0; n < 300; ++n) {
    auto decoded = DecodeBase64(EncodeBase64(bytes));
    ASSERT_TRUE(decoded) << n;
    ASSERT_EQ(*decoded, bytes);
    bytes.push_back(static_cast<std::uint8_t>(n * 7 + 3));
  }
  // The bits 111110 111111 1111 give the values 62, 63 and, filled up with two zero bits, 60: the
  // characters +, / and 8.
  EXPECT_EQ(EncodeBase64(std::vector<std::uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64Test, AnythingButCanonicalTextIsRefusedWithItsPosition) {
  struct Case {
    const char* text;
    const char* reason;
    std::size_t offset;
  };
  // A length error points at the end of the text, a padding error at the first '='. Zm8== has 5
  // characters and fails on its length, but a third '=' makes it a padding error at 3. In Zh== the
  // h is 33, binary 100001, whose low four bits belong to no byte and must be zero.
  const Case cases[] = {
      {"Zm9v\n", "is not a Base64 character", 4},
      {"Zm 9v", "is not a Base64 character", 2},
      {"Zm9v\r\n", "is not a Base64 character", 4},
      {"Zm9vYg", "not a multiple of 4", 6},
      {"Zm9vYg=", "not a multiple of 4", 7},
      {"Zm9vYg===", "padding '=' before the end", 6},
      {"Zm8==", "not a multiple of 4", 5},
      {"Zm8===", "padding '=' before the end", 3},
      {"Zg==Zg==", "padding '=' before the end", 2},
      {"====", "padding '=' before the end", 0},
      {"Zm-v", "'-' is not a Base64 character", 2},
      {"Zm_v", "'_' is not a Base64 character", 2},
      {"Zh==", "non-zero bits after the last byte", 1},
      {"Zm9=", "non-zero bits after the last byte", 2},
      {"Zm\xC3\xA9", "byte 0xC3 is not a Base64 character", 2},
  };
  for (const Case& c : cases) {
    auto r = DecodeBase64(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_NE(r.error().reason.find(c.reason), std::string::npos) << c.text << ": " << r.error().reason;
    EXPECT_EQ(r.error().offset, c.offset) << c.text;
  }
}

}  // namespace
}  // namespace engine::nrbf
