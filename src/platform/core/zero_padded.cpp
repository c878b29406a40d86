#include "platform/core/zero_padded.h"

#include <algorithm>
#include <cstddef>

namespace engine {

std::string ZeroPadded(std::int64_t value, int digits) {
  // The magnitude as unsigned, so the most negative value has one too.
  const bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string reversed;
  do {
    reversed.push_back(static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  const auto width = static_cast<std::size_t>(std::max(digits, 0));
  if (reversed.size() < width) reversed.append(width - reversed.size(), '0');
  if (negative) reversed.push_back('-');
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace engine
