#pragma once
// Colours as written in the sources: #rgb, #rrggbb, #rrggbbaa, "none", or a name given earlier.
#include <cstdint>
#include <map>
#include <string>

#include "assetgen/source_lines.h"

namespace assetgen {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  bool operator==(const Rgba&) const = default;
};

using ColorNames = std::map<std::string, Rgba>;

// Fails with the line's place for anything that is neither hex, "none" nor a known name.
Rgba ParseColor(const SourceLine& line, const std::string& text, const ColorNames& names);

// The colour with its red, green and blue multiplied by `factor` (1 keeps it, 0.8 darkens).
Rgba Shade(Rgba color, double factor);

}  // namespace assetgen
