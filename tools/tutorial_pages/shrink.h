#pragma once

#include <vector>

#include "assetgen/image.h"
#include "platform/core/math.h"

namespace dotori::pages {

// A picture of `width` x `height` pixels (row by row from the top) made smaller by averaging
// every source pixel into the target pixels it covers, by the share of it each one covers. A
// scene drawn at the canvas's own size and shrunk this way keeps its tiles seamless and its
// text smooth, where drawing it small would drop whole rows of pixel art.
assetgen::Image Shrink(const std::vector<engine::Color>& pixels, int width, int height, int to_width, int to_height);

}  // namespace dotori::pages
