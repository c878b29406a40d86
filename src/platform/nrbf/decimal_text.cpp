/*
 * Converts between decimal text and Decimal, whose value is a 96-bit whole number in hi, mid and
 * lo divided by ten to the power of scale, with a separate sign.
 */
#include "platform/nrbf/decimal_text.h"

#include <algorithm>

namespace engine::nrbf {
namespace {

__extension__ typedef unsigned __int128 U128;

constexpr U128 kLimit = static_cast<U128>(1) << 96;

}  // namespace

Result<Decimal> ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  U128 mantissa = 0;
  int digits_before = 0;
  int scale = 0;
  bool in_fraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !in_fraction) {
      in_fraction = true;
      continue;
    }
    if (c < '0' || c > '9') return Fail("decimal text is not a number");
    mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
    // Tested after each digit, so the next product stays below 2^100 and cannot overflow 128 bits.
    if (mantissa >= kLimit) return Fail("decimal is out of range");
    if (in_fraction) {
      ++scale;
    } else {
      ++digits_before;
    }
  }
  // Refuses ".5" and "5." as well as empty text.
  if (digits_before == 0 || (in_fraction && scale == 0)) {
    return Fail("decimal text is not a number");
  }
  if (scale > 28) return Fail("decimal has more than 28 decimal places");
  Decimal d;
  d.lo = static_cast<std::uint32_t>(mantissa);
  d.mid = static_cast<std::uint32_t>(mantissa >> 32);
  d.hi = static_cast<std::uint32_t>(mantissa >> 64);
  d.scale = static_cast<std::uint8_t>(scale);
  // Zero loses its sign, so "-0.00" is stored with scale 2 and not negative.
  d.negative = negative && mantissa != 0;
  return d;
}

// Digits are collected lowest first. For 5 with scale 2, padding gives 500, reversal 005, and the
// point goes in two places from the end: 0.05.
std::string FormatDecimal(const Decimal& d) {
  U128 mantissa = (static_cast<U128>(d.hi) << 64) | (static_cast<U128>(d.mid) << 32) | d.lo;
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(mantissa % 10)));
    mantissa /= 10;
  } while (mantissa != 0);
  while (digits.size() < static_cast<std::size_t>(d.scale) + 1) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  if (d.scale > 0) digits.insert(digits.end() - d.scale, '.');
  if (d.negative) digits.insert(digits.begin(), '-');
  return digits;
}

}  // namespace engine::nrbf
