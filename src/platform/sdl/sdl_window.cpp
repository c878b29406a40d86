/*
 * Opens and closes the game's SDL window and switches it between windowed and fullscreen. Open
 * takes a reference on SDL's video subsystem; its later failure paths give that back, and after
 * success the destructor does. Fullscreen goes through SDL where the system acts on it, and
 * otherwise through CoverDisplay and Restore, which share covering_display_ and the saved
 * placement.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <string>

#include "platform/sdl/system_fullscreen.h"

namespace engine {
namespace {

// Without a display SDL quietly falls back to a driver that draws nowhere; that counts as none
// unless that driver was asked for by name (tests use "dummy").
bool HasRealDisplay() {
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current != nullptr ? current : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER=dummy and the dummy driver running, this accepts it before displays are
  // counted.
  if (requested != nullptr && driver == requested) return true;
  return driver != "offscreen" && driver != "dummy" && SDL_GetNumVideoDisplays() > 0;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no display found; run with --headless";
    return nullptr;
  }
  if (!HasRealDisplay()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display found; run with --headless";
    return nullptr;
  }
  std::uint32_t flags = SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (window == nullptr) {
    error = std::string("cannot open the game window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  // A game played hands-off (auto-play) must not let the screen blank.
  SDL_DisableScreenSaver();
  // From here the SdlWindow owns the handle, and its destructor undoes the screen saver and video
  // calls above.
  std::unique_ptr<SdlWindow> opened(new SdlWindow(window));
  if (options.fullscreen) opened->SetFullscreen(true);
  return opened;
}

void SdlWindow::WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

SdlWindow::~SdlWindow() {
  // Reset by hand because members are destroyed only after this body, and the window has to go
  // before the video subsystem shuts down.
  window_.reset();
  SDL_EnableScreenSaver();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t SdlWindow::Id() const { return SDL_GetWindowID(window_.get()); }

bool SdlWindow::IsFullscreen() const {
  // CoverDisplay never asks SDL for fullscreen, so SDL's flags alone would miss that case.
  return covering_display_ ||
         (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (fullscreen == IsFullscreen()) return;
  // Past the check above, a covering window can only have been asked to leave fullscreen.
  if (covering_display_) {
    Restore();
    return;
  }
  if (fullscreen && !SystemFullscreenWorks(window_.get())) {
    CoverDisplay();
    return;
  }
  SDL_SetWindowFullscreen(window_.get(), fullscreen ? static_cast<std::uint32_t>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
}

void SdlWindow::CoverDisplay() {
  SDL_Rect display{};
  const int index = SDL_GetWindowDisplayIndex(window_.get());
  // Nothing has been changed yet, so without the display's bounds the window just stays windowed.
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return;
  // Saved before the border, position and size change, since Restore has only these values to go
  // back to.
  SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
  covering_display_ = true;
  SDL_SetWindowBordered(window_.get(), SDL_FALSE);
  SDL_SetWindowPosition(window_.get(), display.x, display.y);
  SDL_SetWindowSize(window_.get(), display.w, display.h);
}

void SdlWindow::Restore() {
  covering_display_ = false;
  SDL_SetWindowBordered(window_.get(), SDL_TRUE);
  SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
  SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
}

void SdlWindow::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

}  // namespace engine
