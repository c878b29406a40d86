#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dotori::app {

// Strict readers of flag values: the whole text must be the value, nothing is wrapped or rounded.

// A decimal unsigned 64-bit integer: digits only, 0 to 18446744073709551615.
std::optional<std::uint64_t> ReadUnsigned64(std::string_view text);
// A finite decimal number in [low, high] ("12", "2.5", "1e3"); no NaN, no infinity.
std::optional<double> ReadNumberIn(std::string_view text, double low, double high);
// A decimal integer in [low, high].
std::optional<int> ReadIntIn(std::string_view text, int low, int high);

}  // namespace dotori::app
