#pragma once

#include <cstdint>
#include <string>

namespace dotori {

// Number formatting shared by every window that shows gold or prices.
class MyUtils {
 public:
  // "0" for 0, otherwise the digits grouped by three with commas; a negative number keeps its
  // minus sign. Covers the whole 64-bit range.
  static std::string GetThousandCommaText(std::int64_t data);
};

}  // namespace dotori
