/*
 * Reads a sprite's optional pivot, pixel density and slice borders into a PictureSide. The words
 * are taken from the caller's attributes, so this must run before the caller's RejectUnused.
 */
#include "assetgen/picture_side.h"

#include <cmath>

#include "assetgen/values.h"

namespace assetgen {

PictureSide ReadPictureSide(Attributes& attributes, double scale) {
  const SourceLine& line = attributes.Line();
  PictureSide side;
  if (auto pivot = attributes.Take("pivot")) {
    const Point p = ParsePoint(line, *pivot, {});
    side.pivot = std::make_pair(p.x * scale, p.y * scale);
  }
  if (auto ppu = attributes.Take("ppu")) {
    const double value = ParseNumber(line, *ppu);
    if (value <= 0.0) Fail(line, "ppu must be above 0");
    side.pixels_per_unit = value;
  }
  if (auto slice = attributes.Take("slice")) {
    const auto parts = Split(*slice, ',');
    if (parts.size() != 4) Fail(line, "slice is left,top,right,bottom");
    std::array<int, 4> borders{};
    for (std::size_t i = 0; i < 4; ++i) {
      // Borders end up as whole output pixels: `slice=3,3,3,3` at scale 4 gives 12 on each side.
      borders[i] = static_cast<int>(std::lround(ParseInt(line, parts[i]) * scale));
    }
    side.slice = borders;
  }
  return side;
}

}  // namespace assetgen
