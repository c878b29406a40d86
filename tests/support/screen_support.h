/*
 * Runs a shell command to its end while collecting its standard output, and turns loaded images
 * into one fixed four-byte pixel layout that can be read by coordinate. PixelAt relies on the
 * layout LoadRgba produces, and Rgb packs its result for comparing.
 */
#pragma once

// What the screen tests share: running the game binary, and reading its screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace screen_support {

struct RunResult {
  int exit_code = -1;
  std::string out;
};

inline RunResult RunCommand(const std::string& command) {
  RunResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A child ended by a signal has no exit status, so it reports -1, just as a failed popen does.
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

inline Surface AsRgba(SDL_Surface* s) {
  Surface owned(s);
  if (!owned) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// A screenshot file as RGBA32, or null (IMG_GetError says why).
inline Surface LoadRgba(const std::string& path) { return AsRgba(IMG_Load(path.c_str())); }

inline SDL_Color PixelAt(const SDL_Surface& s, int x, int y) {
  // Rows are pitch bytes apart, which can exceed width times 4.
  const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
  const std::uint8_t* p = row + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Alpha is dropped: {255, 128, 0, 255} gives 0xFF8000.
inline std::uint32_t Rgb(SDL_Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

}  // namespace screen_support
