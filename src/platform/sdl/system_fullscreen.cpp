#include "platform/sdl/system_fullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

namespace engine {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

bool x_error = false;

int NoteXError(Display*, XErrorEvent*) {
  x_error = true;
  return 0;
}

// The values of a 32-bit list property, empty when it is missing or the window is gone.
std::vector<unsigned long> ReadList(Display* display, Window window, Atom property, Atom type) {
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  const int status = XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual_type, &format,
                                        &count, &remaining, &data);
  if (status == Success && actual_type == type && format == 32 && data != nullptr) {
    // Xlib hands 32-bit items back as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(static_cast<void*>(data));
    values.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

// EWMH: a live window manager names its check window on the root, and that window names itself.
bool X11FullscreenWorks(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (check == None || supported == None || fullscreen == None) return false;
  // A window manager that died leaves its check window's id behind; reading a gone window must
  // not end the game through Xlib's default error handler.
  XSync(display, False);
  x_error = false;
  auto* previous = XSetErrorHandler(NoteXError);
  bool works = false;
  const std::vector<unsigned long> named = ReadList(display, root, check, XA_WINDOW);
  if (!named.empty()) {
    const std::vector<unsigned long> itself = ReadList(display, static_cast<Window>(named[0]), check, XA_WINDOW);
    XSync(display, False);
    if (!x_error && !itself.empty() && itself[0] == named[0]) {
      for (unsigned long atom : ReadList(display, root, supported, XA_ATOM)) {
        if (atom == fullscreen) works = true;
      }
    }
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  return works;
}

#endif

}  // namespace

bool SystemFullscreenWorks(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    return X11FullscreenWorks(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return true;
}

}  // namespace engine
