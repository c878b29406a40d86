#include "shell/my_utils.h"

#include <cstdint>
#include <string>

namespace dotori {

std::string MyUtils::GetThousandCommaText(std::int64_t data) {
  if (data == 0) return "0";
  // The magnitude in unsigned arithmetic, so the most negative value has one too.
  std::uint64_t magnitude = data < 0 ? 0u - static_cast<std::uint64_t>(data) : static_cast<std::uint64_t>(data);
  std::string reversed;
  int digits = 0;
  while (magnitude > 0) {
    if (digits > 0 && digits % 3 == 0) reversed.push_back(',');
    reversed.push_back(static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
    ++digits;
  }
  if (data < 0) reversed.push_back('-');
  return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace dotori
