#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/result.h"

namespace engine::nrbf {

// Standard Base64 (RFC 4648 alphabet) with "=" padding and no line breaks.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// Accepts exactly what EncodeBase64 produces. Whitespace, line breaks, missing or extra
// padding, characters outside the alphabet and non-zero bits after the last byte are errors;
// the error's offset is the character position.
Result<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace engine::nrbf
