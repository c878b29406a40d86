#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf::utf8 {

// Strict UTF-8, as .NET's decoder with errors turned on: no overlong forms, no encoded
// surrogates, nothing above U+10FFFF, no truncated sequences. Returns the offset of the first
// bad byte, or nothing when the text is valid.
std::optional<std::size_t> FindInvalid(std::span<const std::uint8_t> bytes);

// Decodes one scalar value starting at bytes[0]; returns it and its length, or nothing when the
// bytes there are not one valid sequence.
struct Scalar {
  char32_t value;
  std::size_t length;
};
std::optional<Scalar> DecodeOne(std::span<const std::uint8_t> bytes);

// Appends the UTF-8 form of a scalar value (which must be valid: not a surrogate, <= U+10FFFF).
void Append(char32_t scalar, std::string& out);

// UTF-16 units to UTF-8; nothing when a surrogate is unpaired.
std::optional<std::string> FromUtf16(std::span<const char16_t> units);

}  // namespace engine::nrbf::utf8
