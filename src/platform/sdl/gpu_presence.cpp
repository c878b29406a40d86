#include "platform/sdl/gpu_presence.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string_view>

namespace engine {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// GL reaches a GPU on X only through the server's direct-rendering extensions (Mesa's DRI3 or
// DRI2, NVIDIA's own GLX). A server with none of them (Xvfb, Xvnc, Xorg on a plain frame
// buffer) leaves Mesa nothing but its processor rasteriser.
bool ServerOffersGpuRendering(Display* display) {
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0;
    int first_event = 0;
    int first_error = 0;
    if (XQueryExtension(display, extension, &opcode, &first_event, &first_error)) return true;
  }
  return false;
}

#endif

}  // namespace

bool OpenGlWouldRunOnTheProcessor(SDL_Window* window) {
  const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced != nullptr && *forced != '\0' && std::string_view(forced) != "0") return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
    return !ServerOffersGpuRendering(info.info.x11.display);
  }
#endif
  return false;
}

}  // namespace engine
