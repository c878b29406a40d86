/*
 * Turns the screen saver off while the screen should stay awake, and hands links to the system,
 * telling of a failed one through LogOnce.
 */
#include "platform/sdl/sdl_device_services.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace engine {

void SdlDeviceServices::ApplyScreenAwake(bool awake) {
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool SdlDeviceServices::OpenAddress(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  LogOnce("open-url:" + url, "Links: the system could not open " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace engine
