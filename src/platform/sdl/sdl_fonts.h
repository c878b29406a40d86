#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/render/render_device.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

// Where the game's Hangul font lies; an override replaces the Debian package's files.
struct FontPaths {
  std::filesystem::path regular = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

  // Both faces from a folder holding NanumGothic.ttf and NanumGothicBold.ttf.
  static FontPaths InFolder(const std::filesystem::path& folder);
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
  void operator()(_TTF_Font* font) const;
};

// NanumGothic through SDL_ttf, one open face per (pixel size, bold). Works without a display,
// so the headless build measures text with the very same font.
class SdlFonts {
 public:
  // nullptr with a one-line reason in `error` (a missing file names the package fonts-nanum).
  static std::unique_ptr<SdlFonts> Open(const FontPaths& paths, std::string& error);
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // The size one line takes at `pixel_size`; {0, 0} for empty text.
  TextureInfo Measure(std::string_view utf8, int pixel_size, bool bold);
  // One line in `color` (alpha 255) on a transparent surface; nullptr for empty text. With an
  // `outline` of N pixels the glyphs get a rim of `outline_color` and the surface grows by N on
  // every side.
  SurfacePtr Render(std::string_view utf8, int pixel_size, bool bold, Color color, int outline = 0,
                    Color outline_color = {0, 0, 0, 255});

  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;
  static constexpr int kMaxOutline = 16;

 private:
  explicit SdlFonts(FontPaths paths);
  _TTF_Font* Face(int pixel_size, bool bold, int outline = 0);

  FontPaths paths_;
  // By pixel size, bold and outline: the outline is a state of the open face.
  std::map<std::tuple<int, bool, int>, std::unique_ptr<_TTF_Font, FontDeleter>> faces_;
};

}  // namespace engine
