#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/render/graphics.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"

namespace dotori::bench {

// The window and its drawing device, installed for the game, for the benchmarks of drawn frames.
struct DrawnGame {
  std::unique_ptr<engine::SdlWindow> window;
  std::shared_ptr<engine::SdlRenderDevice> device;

  // False with the reason in `error`; `software` names SDL's software renderer.
  bool Open(bool software, std::string& error) {
    window = engine::SdlWindow::Open(engine::SdlWindowOptions{}, error);
    if (!window) return false;
    auto fonts = engine::SdlFonts::Open(engine::FontPaths{}, error);
    if (!fonts) return false;
    // No vsync: the figure is the frame's own cost, not the display's pace.
    device = engine::SdlRenderDevice::Create(*window, DOTORI_ASSET_DIR, std::move(fonts),
                                             engine::SdlRenderOptions{software ? "software" : "", false}, error);
    if (!device) return false;
    engine::Graphics::Install(device, DOTORI_ASSET_DIR);
    return true;
  }
  ~DrawnGame() {
    engine::Graphics::Uninstall();
    device.reset();
    window.reset();
  }
};

}  // namespace dotori::bench
