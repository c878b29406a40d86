#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct SdlWindowOptions {
  std::string title = "도토리나라";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;  // tests and tools that only need a drawing surface
};

// The game's window. Opening it also keeps the screen awake while the game runs.
class SdlWindow {
 public:
  // nullptr with a one-line reason in `error`; without a display the reason is
  // "no display found; run with --headless".
  static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Handle() const { return window_.get(); }
  std::uint32_t Id() const;

  // F11 and Alt+Enter: desktop-sized fullscreen and back. Where no window manager would act on
  // SDL's request (a bare X server), the window covers its display itself, borderless, and
  // goes back to where and how large it was.
  void ToggleFullscreen();
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const;
  };
  struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  explicit SdlWindow(SDL_Window* window) : window_(window) {}
  void CoverDisplay();
  void Restore();

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  bool covering_display_ = false;  // fullscreen done by the window itself
  Placement windowed_;
};

}  // namespace engine
