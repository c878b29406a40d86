#pragma once

#include <string>
#include <string_view>

#include "platform/nrbf/result.h"
#include "platform/nrbf/values.h"

namespace engine::nrbf {

// The stream carries a decimal as its invariant text, the way .NET's ToString writes it:
// an optional '-', digits, and optionally '.' and more digits. Anything else, a magnitude of
// 2^96 or more, or more than 28 decimal places is refused.
Result<Decimal> ParseDecimal(std::string_view text);

// The same text .NET writes: trailing zeros of the scale kept, no exponent.
std::string FormatDecimal(const Decimal& d);

}  // namespace engine::nrbf
