/*
 * Opens two font files and turns single lines of text into sizes and pictures. Open checks and
 * maps the files, and Face then opens faces from that mapped memory as sizes are asked for,
 * keeping them in faces_ so that Measure and Render share them. The order of teardown matters:
 * faces read from the mapped files and belong to SDL_ttf, so they must close before either goes
 * away.
 */
#include "platform/sdl/sdl_fonts.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

FontPaths FontPaths::InFolder(const std::filesystem::path& folder) {
  return FontPaths{folder / "NanumGothic.ttf", folder / "NanumGothicBold.ttf"};
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

void FontDeleter::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

std::unique_ptr<SdlFonts> SdlFonts::Open(const FontPaths& paths, std::string& error) {
  // Checked before the library starts, so a missing file gets its own message and needs no
  // TTF_Quit.
  for (const auto& file : {paths.regular, paths.bold}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      error = "font not found: " + file.string() + " (install the Debian package fonts-nanum)";
      return nullptr;
    }
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<MappedFile> regular = MappedFile::Open(paths.regular);
  std::unique_ptr<MappedFile> bold = MappedFile::Open(paths.bold);
  constexpr std::size_t kLargest = std::numeric_limits<int>::max();  // SDL's memory streams count in int
  if (!regular || !bold || regular->Size() > kLargest || bold->Size() > kLargest) {
    const bool regular_ok = regular && regular->Size() <= kLargest;
    // Names the bold file only when the regular one is fine; if both fail, the regular one is
    // reported.
    error = "cannot read the font " + (regular_ok ? paths.bold : paths.regular).string();
    TTF_Quit();
    return nullptr;
  }
  // From here the object's destructor calls TTF_Quit, so the failure below returns without calling
  // it.
  std::unique_ptr<SdlFonts> fonts(new SdlFonts(paths, std::move(regular), std::move(bold)));
  // Open one face now, so a damaged file shows at start rather than at the first label.
  for (bool is_bold : {false, true}) {
    if (fonts->Face(32, is_bold) == nullptr) {
      error = "cannot read the font " + (is_bold ? paths.bold : paths.regular).string() + ": " + TTF_GetError();
      return nullptr;
    }
  }
  return fonts;
}

SdlFonts::SdlFonts(FontPaths paths, std::unique_ptr<MappedFile> regular, std::unique_ptr<MappedFile> bold)
    : paths_(std::move(paths)), regular_(std::move(regular)), bold_(std::move(bold)) {}

SdlFonts::~SdlFonts() {
  // TTF_CloseFont needs the library running, so the faces close before TTF_Quit.
  faces_.clear();
  TTF_Quit();
}

_TTF_Font* SdlFonts::Face(int pixel_size, bool bold, int outline) {
  // Clamped before the key is built, so sizes 600 and 512 share one face.
  const int size = std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
  const auto key = std::make_tuple(size, bold, outline);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.get();
  const MappedFile& file = bold ? *bold_ : *regular_;
  // The stream reads the mapped file in place, so the mapping must stay while the face is open.
  SDL_RWops* source = SDL_RWFromConstMem(file.Data(), static_cast<int>(file.Size()));
  if (source == nullptr) return nullptr;
  TTF_Font* font = TTF_OpenFontRW(source, 1, size);  // closes `source`, even on failure
  if (font == nullptr) return nullptr;
  // Unhinted, as phones draw text: FreeType's light hinting runs its auto-hinter over every
  // Korean glyph, which took a third of the first frame, for no difference one can see here.
  TTF_SetFontHinting(font, TTF_HINTING_NONE);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  faces_.emplace(key, std::unique_ptr<_TTF_Font, FontDeleter>(font));
  return font;
}

TextureInfo SdlFonts::Measure(std::string_view utf8, int pixel_size, bool bold) {
  if (utf8.empty()) return {};
  // The plain face is used, so a rim never adds to the measured size.
  TTF_Font* font = Face(pixel_size, bold);
  if (font == nullptr) return {};
  // SDL_ttf wants a terminated string, which a string_view does not promise.
  const std::string text(utf8);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
  return {w, h};
}

SurfacePtr SdlFonts::Render(std::string_view utf8, int pixel_size, bool bold, Color color, int outline,
                            Color outline_color) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = Face(pixel_size, bold);
  if (font == nullptr) return nullptr;
  const std::string text(utf8);
  const SDL_Color c{color.r, color.g, color.b, 255};
  SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, text.c_str(), c));
  const int rim = std::clamp(outline, 0, kMaxOutline);
  if (rim == 0 || glyphs == nullptr) return glyphs;
  TTF_Font* outlined = Face(pixel_size, bold, rim);
  // A rim that cannot be made is dropped and the plain glyphs are returned.
  if (outlined == nullptr) return glyphs;
  const SDL_Color o{outline_color.r, outline_color.g, outline_color.b, 255};
  SurfacePtr back(TTF_RenderUTF8_Blended(outlined, text.c_str(), o));
  if (back == nullptr) return glyphs;
  // The outlined face draws the same glyphs widened by the rim on every side.
  SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
  // With a rim of 2, glyphs of 100x20 go at (2, 2) into a picture of about 104x24.
  SDL_Rect at{rim, rim, glyphs->w, glyphs->h};
  if (SDL_BlitSurface(glyphs.get(), nullptr, back.get(), &at) != 0) return glyphs;
  return back;
}

}  // namespace engine
