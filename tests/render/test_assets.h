/*
 * Gives a render test a throwaway asset folder on disk and plain colours to fill it with. Pictures
 * and text files are written under one root, creating subfolders as needed, and that root is what
 * a test hands to the code that loads assets. The folder lasts as long as its owning object, so
 * whatever reads from it must be finished first.
 */
#pragma once

#include <stdlib.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace render_test {

// A fresh asset folder for one test, removed afterwards; pictures are real PNG files.
class TempAssets {
 public:
  TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dotori-render-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and the real name is known
    // only after it returns.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  // A copy would delete the same folder a second time, possibly while the other object still used
  // it.
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  ~TempAssets() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

  // A picture at a resource path, one colour per pixel given row by row (or all one colour).
  void Picture(const std::string& resource, int w, int h, const std::vector<engine::Color>& pixels) {
    const auto file = path_ / (resource + ".png");
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) throw std::runtime_error(SDL_GetError());
    auto* data = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::size_t i = pixels.size() == 1 ? 0 : static_cast<std::size_t>(y * w + x);
        const engine::Color c = pixels.at(i);
        // The packed value follows ARGB8888, so kRed becomes 0xFFFF0000; rows are then stepped by
        // pitch, which may exceed w * 4.
        const Uint32 value = (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
        std::memcpy(data + y * surface->pitch + x * 4, &value, 4);
      }
    }
    const int saved = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) throw std::runtime_error("IMG_SavePNG failed");
  }
  void Picture(const std::string& resource, int w, int h, engine::Color color) {
    Picture(resource, w, h, std::vector<engine::Color>{color});
  }

  void Text(const std::string& relative, const std::string& text) {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

inline constexpr engine::Color kRed{255, 0, 0, 255};
inline constexpr engine::Color kBlue{0, 0, 255, 255};
inline constexpr engine::Color kGreen{0, 255, 0, 255};
inline constexpr engine::Color kWhite{255, 255, 255, 255};

}  // namespace render_test
