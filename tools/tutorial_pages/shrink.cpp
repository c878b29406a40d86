/*
 * Shrinks a picture by area averaging. Spans works out once for each axis which source pixels a
 * target column or row covers and by what share, and Shrink multiplies the two shares to weigh
 * each source pixel. The sums stay in doubles and are rounded once, at the end.
 */
#include "tutorial_pages/shrink.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace dotori::pages {
namespace {

// For each target column (or row), the source pixels it covers and how much of each.
struct Span {
  int first = 0;
  std::vector<double> weights;
};

std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / static_cast<double>(to);
  for (int i = 0; i < to; ++i) {
    const double begin = step * i;
    const double end = step * (i + 1);
    Span& span = spans[static_cast<std::size_t>(i)];
    span.first = static_cast<int>(std::floor(begin));
    // The test against from keeps a rounding error in end from reaching past the last source
    // pixel.
    for (int s = span.first; s < from && s < end; ++s) {
      const double covered = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
      // Dividing by step makes a span's weights add up to 1, so brightness is kept. From 1920 to
      // 1056 the step is about 1.818: target 0 takes 0.55 of pixel 0 and 0.45 of pixel 1.
      span.weights.push_back(covered / step);
    }
  }
  return spans;
}

std::uint8_t Channel(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

assetgen::Image Shrink(const std::vector<engine::Color>& pixels, int width, int height, int to_width, int to_height) {
  assetgen::Image out(to_width, to_height);
  // Input whose size does not match gives back the picture unfilled, with no error raised.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return out;
  }
  const std::vector<Span> columns = Spans(width, to_width);
  const std::vector<Span> rows = Spans(height, to_height);
  for (int y = 0; y < to_height; ++y) {
    const Span& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < to_width; ++x) {
      const Span& column = columns[static_cast<std::size_t>(x)];
      double r = 0.0, g = 0.0, b = 0.0;
      for (std::size_t j = 0; j < row.weights.size(); ++j) {
        const std::size_t line = static_cast<std::size_t>(row.first) + j;
        for (std::size_t i = 0; i < column.weights.size(); ++i) {
          const engine::Color& c =
              pixels[line * static_cast<std::size_t>(width) + static_cast<std::size_t>(column.first) + i];
          const double w = row.weights[j] * column.weights[i];
          r += w * c.r;
          g += w * c.g;
          b += w * c.b;
        }
      }
      // The game's frame is opaque, and so is its picture.
      out.Set(x, y, assetgen::Rgba{Channel(r), Channel(g), Channel(b), 255});
    }
  }
  return out;
}

}  // namespace dotori::pages
