#pragma once
// A picture in memory: straight (not premultiplied) RGBA, row by row from the top.
#include <filesystem>
#include <vector>

#include "assetgen/color.h"

namespace assetgen {

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba color);
  // Paints `color` over the pixel with its alpha (source-over).
  void Blend(int x, int y, Rgba color);
  // Paints every visible pixel of `layer` over this one, its alpha scaled by `opacity`.
  void Composite(const Image& layer, double opacity);
  const std::vector<Rgba>& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

// Each pixel becomes a `scale` x `scale` block (nearest neighbour, so pixel art stays crisp).
Image Upscale(const Image& image, int scale);

// Writes a PNG, creating missing folders. Throws std::runtime_error naming the path on failure.
void SavePng(const Image& image, const std::filesystem::path& path);
// Reads a PNG back (for checks). Throws std::runtime_error naming the path on failure.
Image LoadPng(const std::filesystem::path& path);

}  // namespace assetgen
