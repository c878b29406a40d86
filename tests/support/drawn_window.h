#pragma once

// A real window of the given size with the game's fonts and a render device drawing into it,
// installed as the game's graphics. The caller owns both and uninstalls the graphics before
// letting them go.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/graphics.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"

namespace test_support {

// False with the reason in `error`.
inline bool OpenDrawnWindow(int width, int height, const std::filesystem::path& asset_dir,
                            std::unique_ptr<engine::SdlWindow>& window, std::shared_ptr<engine::SdlRenderDevice>& device,
                            std::string& error) {
  engine::SdlWindowOptions options;
  options.width = width;
  options.height = height;
  window = engine::SdlWindow::Open(options, error);
  if (!window) return false;
  std::unique_ptr<engine::SdlFonts> fonts = engine::SdlFonts::Open(engine::FontPaths{}, error);
  if (!fonts) return false;
  device = engine::SdlRenderDevice::Create(*window, asset_dir, std::move(fonts), {}, error);
  if (!device) return false;
  engine::Graphics::Install(device, asset_dir);
  return true;
}

}  // namespace test_support
