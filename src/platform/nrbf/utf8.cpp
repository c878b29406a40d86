#include "platform/nrbf/utf8.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

namespace engine::nrbf::utf8 {

// utfcpp's checked reads are the strict rules: find_invalid stops at the start of the first
// sequence that is overlong, an encoded surrogate, above U+10FFFF or cut short. Its unchecked
// calls run only over bytes that passed it, or over values the caller vouches for.

std::optional<Scalar> DecodeOne(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  // The longest sequence is four bytes; checking that much tells whether the first is whole.
  const std::uint8_t* first = bytes.data();
  const std::uint8_t* window_end = first + std::min<std::size_t>(bytes.size(), 4);
  if (::utf8::find_invalid(first, window_end) == first) return std::nullopt;
  const std::uint8_t* next = first;
  const auto value = static_cast<char32_t>(::utf8::unchecked::next(next));
  return Scalar{value, static_cast<std::size_t>(next - first)};
}

std::optional<std::size_t> FindInvalid(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* end = bytes.data() + bytes.size();
  const std::uint8_t* bad = ::utf8::find_invalid(bytes.data(), end);
  if (bad == end) return std::nullopt;
  return static_cast<std::size_t>(bad - bytes.data());
}

void Append(char32_t scalar, std::string& out) { ::utf8::unchecked::append(scalar, std::back_inserter(out)); }

std::optional<std::string> FromUtf16(std::span<const char16_t> units) {
  // Every high surrogate must be followed by a low one, and no low one may stand alone; then
  // the library's conversion has nothing left to refuse.
  auto is_high = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto is_low = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (is_high(units[i])) {
      if (i + 1 >= units.size() || !is_low(units[i + 1])) return std::nullopt;
      ++i;
    } else if (is_low(units[i])) {
      return std::nullopt;
    }
  }
  std::string out;
  ::utf8::unchecked::utf16to8(units.begin(), units.end(), std::back_inserter(out));
  return out;
}

}  // namespace engine::nrbf::utf8
