#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/device_services.h"
#include "platform/render/render_device.h"

namespace engine {

class SdlWindow;
class SdlRenderDevice;
class SdlInputPump;

struct SdlFrontendOptions {
  int width = 1280;
  int height = 720;
  std::filesystem::path asset_dir;
  LinkTable links;
};

// The window build's devices in one piece, so the app never touches SDL: the window, its
// drawing, sound, input and the device services, installed as the engine's current ones while
// it lives and torn down in reverse order.
class SdlFrontend {
 public:
  // nullptr with a one-line reason in `error` (no display, no renderer, no font).
  static std::unique_ptr<SdlFrontend> Open(const SdlFrontendOptions& options, std::string& error);
  ~SdlFrontend();
  SdlFrontend(const SdlFrontend&) = delete;
  SdlFrontend& operator=(const SdlFrontend&) = delete;

  // Starts a frame's input and handles every waiting event, fullscreen toggles and size changes
  // included. True when the window was closed or the system ends the app.
  bool PumpEvents();
  // F11 and Alt+Enter do this; a script's "press F11" too.
  void ToggleFullscreen();
  bool IsFullscreen() const;
  // The window's size in window units, as the system reports it.
  void WindowSize(int& width, int& height) const;

  RenderDevice& Device();
  // Whether presenting waits for the display; when not, the frame loop paces itself.
  bool PresentWaitsForDisplay() const;

 private:
  SdlFrontend();
  void UpdateGeometry();

  std::unique_ptr<SdlWindow> window_;
  std::shared_ptr<SdlRenderDevice> device_;
  std::unique_ptr<SdlInputPump> pump_;
};

}  // namespace engine
