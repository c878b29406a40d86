/*
 * Loads and saves PNG pictures by letting libpng read or write an SDL surface's pixels directly,
 * with no buffer in between. Both directions use the same pixel layout, and failures are reported
 * through the error string.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <png.h>

#include <cstring>

namespace engine {
namespace {

// ARGB8888 is B, G, R, A in memory on the little-endian machines SDL's format name assumes.
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the byte order of the pixels below is little-endian");
constexpr png_uint_32 kFormat = PNG_FORMAT_BGRA;

std::string Reason(const png_image& image) { return image.message[0] != '\0' ? image.message : "unknown libpng error"; }

}  // namespace

SurfacePtr LoadPng(const std::string& path, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng expects a zeroed structure with its version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    error = Reason(image);
    return nullptr;
  }
  image.format = kFormat;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    // A successful begin leaves libpng holding read state, which must be released here because the
    // finishing call is never reached.
    png_image_free(&image);
    error = SDL_GetError();
    return nullptr;
  }
  // The stride counts components, which are one byte each in this format, so SDL's pitch in bytes
  // can be passed as it is.
  if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
    error = Reason(image);
    png_image_free(&image);
    return nullptr;
  }
  return surface;
}

bool SavePng(const SDL_Surface& surface, const std::string& path, std::string& error) {
  // libpng is told the layout through kFormat and cannot check the pixels, so another surface
  // format would be written with wrong colours or row sizes.
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
    error = "the picture is not in ARGB8888";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.w);
  image.height = static_cast<png_uint_32>(surface.h);
  image.format = kFormat;
  if (png_image_write_to_file(&image, path.c_str(), 0, surface.pixels, surface.pitch, nullptr) == 0) {
    error = Reason(image);
    return false;
  }
  return true;
}

}  // namespace engine
