/*
 * Stores a picture row by row as RGBA pixels, blends layers onto it, and moves it to and from PNG
 * through SDL. Colours are kept unmultiplied by alpha, which is why Blend divides by the combined
 * alpha. At and Set do not check their coordinates, so callers must stay inside the picture.
 */
#include "assetgen/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

namespace assetgen {

// Pixels start fully transparent. The sizes are widened before multiplying so that the product is
// not computed as int.
Image::Image(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

Rgba Image::At(int x, int y) const {
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Image::Set(int x, int y, Rgba color) {
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = color;
}

void Image::Blend(int x, int y, Rgba color) {
  if (color.a == 0) return;
  const Rgba under = At(x, y);
  // An opaque colour hides what is below, and an empty pixel adds nothing, so the new colour is
  // stored without rounding.
  if (color.a == 255 || under.a == 0) {
    Set(x, y, color);
    return;
  }
  // White with alpha 51 over opaque black gives top 0.2 and bottom 0.8, so the channels become 51
  // and the alpha 255.
  const double top = color.a / 255.0;
  const double bottom = under.a / 255.0 * (1.0 - top);
  const double alpha = top + bottom;
  const auto mix = [&](std::uint8_t over, std::uint8_t beneath) {
    return static_cast<std::uint8_t>(std::lround((over * top + beneath * bottom) / alpha));
  };
  Set(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b),
             static_cast<std::uint8_t>(std::lround(alpha * 255.0))});
}

// The layer must be at least as large as this picture, and opacity must lie within 0 to 1 for the
// scaled alpha to fit a byte.
void Image::Composite(const Image& layer, double opacity) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Rgba color = layer.At(x, y);
      if (color.a == 0) continue;
      color.a = static_cast<std::uint8_t>(std::lround(color.a * opacity));
      Blend(x, y, color);
    }
  }
}

Image Upscale(const Image& image, int scale) {
  if (scale == 1) return image;
  Image big(image.Width() * scale, image.Height() * scale);
  for (int y = 0; y < big.Height(); ++y) {
    // Integer division repeats each pixel as a square block, which keeps edges hard: at scale 3,
    // columns 6 to 8 all read source column 2.
    for (int x = 0; x < big.Width(); ++x) big.Set(x, y, image.At(x / scale, y / scale));
  }
  return big;
}

void SavePng(const Image& image, const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  // SDL uses this memory in place instead of copying it, so the vector must outlive the surface.
  // The four bytes of Rgba match the order of RGBA32.
  std::vector<Rgba> pixels = image.Pixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), image.Width(), image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) throw std::runtime_error(path.string() + ": " + SDL_GetError());
  const int result = IMG_SavePNG(surface, path.string().c_str());
  // Freed before the result is checked, so the throw below does not leak it.
  SDL_FreeSurface(surface);
  if (result != 0) throw std::runtime_error(path.string() + ": " + IMG_GetError());
}

Image LoadPng(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (loaded == nullptr) throw std::runtime_error(path.string() + ": " + IMG_GetError());
  // Whatever format the file has, this gives four bytes per pixel in the order r, g, b, a that the
  // loop reads.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (surface == nullptr) throw std::runtime_error(path.string() + ": " + SDL_GetError());
  Image image(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are found by pitch, since a surface may pad them beyond four bytes per pixel.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
      image.Set(x, y, Rgba{p[0], p[1], p[2], p[3]});
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace assetgen
