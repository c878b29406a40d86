#pragma once
// The pivot=, ppu= and slice= words of a sprite header.
#include "assetgen/attributes.h"
#include "assetgen/output.h"

namespace assetgen {

// `scale` turns the source's units (grid cells, view units) into output pixels.
PictureSide ReadPictureSide(Attributes& attributes, double scale);

}  // namespace assetgen
