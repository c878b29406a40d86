/*
 * Checks number formatting with leading zeros, where the asked width is a minimum and longer
 * numbers are kept whole.
 */
#include "platform/core/zero_padded.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

TEST(ZeroPaddedTest, WritesAtLeastTheDigitsAsked) {
  struct Case {
    std::int64_t value;
    int digits;
    std::string text;
  };
  // The sign is not counted as a digit, so -5 with 2 digits gives "-05". The smallest 64-bit value
  // is included because its magnitude does not fit the signed type, so simply negating it would
  // overflow.
  const Case cases[] = {
      {0, 2, "00"},       {3, 2, "03"},     {15, 2, "15"},     {100, 2, "100"},
      {1, 4, "0001"},     {5064, 4, "5064"}, {12345, 4, "12345"}, {-5, 2, "-05"},
      {-123, 2, "-123"},  {7, 0, "7"},       {std::numeric_limits<std::int64_t>::min(), 2, "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeroPadded(c.value, c.digits), c.text) << c.value << " D" << c.digits;
}

}  // namespace
}  // namespace engine
