#pragma once

#include <string>

#include "platform/sdl/sdl_fonts.h"

namespace engine {

// PNG pictures read and written with libpng's simplified interface, as 32-bit ARGB surfaces
// (SDL_PIXELFORMAT_ARGB8888, straight alpha). Linked on its own, libpng spares every launch the
// image library's other codecs. On failure the surface is empty and `error` says why.
SurfacePtr LoadPng(const std::string& path, std::string& error);
// `surface` must be ARGB8888.
bool SavePng(const SDL_Surface& surface, const std::string& path, std::string& error);

}  // namespace engine
