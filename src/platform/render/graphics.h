#pragma once

#include <filesystem>
#include <memory>

#include "platform/render/render_device.h"
#include "platform/render/sprite_registry.h"

namespace engine {

// The drawing device of this run (a window, or the null device headless) with its picture
// cache. Both outlive scene reloads. Installing also makes missing templates show a magenta box.
class Graphics {
 public:
  static void Install(std::shared_ptr<RenderDevice> device, std::filesystem::path asset_dir);
  static void Uninstall();

  // nullptr while nothing is installed.
  static RenderDevice* Device();
  static SpriteRegistry* Sprites();
  // Where generated assets live; empty while nothing is installed.
  static const std::filesystem::path& AssetDirectory();
  // Bumped by every Install, so caches of sprite frames know to look them up again.
  static unsigned Generation();
};

}  // namespace engine
