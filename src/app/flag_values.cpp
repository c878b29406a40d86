/*
 * Turns flag text into numbers, or into no value when the text does not fit. The readers work
 * alike: a check of the characters, then from_chars, then a test that it reached the end without
 * an error. The ranged ones compare with both bounds last, and both bounds are allowed.
 */
#include "app/flag_values.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace dotori::app {
namespace {

// Signs and spaces are not digits, so "-1" and "+1" already fail here.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<std::uint64_t> ReadUnsigned64(std::string_view text) {
  if (!AllDigits(text)) return std::nullopt;
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // A value too large for the type arrives as an error code: 18446744073709551616 is refused, not
  // wrapped to 0.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<double> ReadNumberIn(std::string_view text, double low, double high) {
  if (text.empty()) return std::nullopt;
  // from_chars would also read "nan", "inf" and hexadecimal; a flag value is a plain decimal.
  for (char c : text) {
    // Checks characters, not their order: "1-2" passes here but fails below, where from_chars
    // stops after the 1.
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
    if (!allowed) return std::nullopt;
  }
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<int> ReadIntIn(std::string_view text, int low, int high) {
  if (!AllDigits(text)) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace dotori::app
