/*
 * Turns colour text into RGBA bytes and scales the brightness of a colour. Text without a leading
 * '#' is looked up in the given names; the rest is read as hex digits, whose count picks the form.
 */
#include "assetgen/color.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint8_t Byte(int high, int low) { return static_cast<std::uint8_t>(high * 16 + low); }

}  // namespace

Rgba ParseColor(const SourceLine& line, const std::string& text, const ColorNames& names) {
  // Tested before the names, so a colour defined as "none" is not reached. The result is fully
  // transparent.
  if (text == "none") return Rgba{};
  if (text.empty() || text[0] != '#') {
    const auto found = names.find(text);
    if (found == names.end()) Fail(line, "unknown colour '" + text + "'");
    return found->second;
  }
  std::vector<int> digits;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) Fail(line, "'" + text + "' is not a hex colour");
    digits.push_back(digit);
  }
  switch (digits.size()) {
    case 3:
      // Each digit is doubled: #f80 gives 255, 136 (8 * 16 + 8) and 0.
      return {Byte(digits[0], digits[0]), Byte(digits[1], digits[1]), Byte(digits[2], digits[2]), 255};
    case 6:
      return {Byte(digits[0], digits[1]), Byte(digits[2], digits[3]), Byte(digits[4], digits[5]), 255};
    case 8:
      return {Byte(digits[0], digits[1]), Byte(digits[2], digits[3]), Byte(digits[4], digits[5]),
              Byte(digits[6], digits[7])};
    default:
      Fail(line, "'" + text + "' is not a hex colour (write #rgb, #rrggbb or #rrggbbaa)");
  }
}

Rgba Shade(Rgba color, double factor) {
  const auto scale = [factor](std::uint8_t channel) {
    const double value = std::round(static_cast<double>(channel) * factor);
    // Clamped before the cast because a factor above 1 can leave the byte range: 200 * 1.5 is 300
    // and becomes 255.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
  };
  return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

}  // namespace assetgen
