/*
 * Holds one process-wide device, sprite registry and asset folder behind static accessors. Install
 * and Uninstall replace that state and raise the generation number, which SpriteRenderer compares
 * to tell whether its cached frame pointer still belongs to the current registry.
 */
#include "platform/render/graphics.h"

#include "platform/render/missing_template.h"

namespace engine {
namespace {

struct Installed {
  std::shared_ptr<RenderDevice> device;
  std::unique_ptr<SpriteRegistry> sprites;
  std::filesystem::path asset_dir;
  unsigned generation = 0;
};

Installed& State() {
  static Installed state;
  return state;
}

}  // namespace

void Graphics::Install(std::shared_ptr<RenderDevice> device, std::filesystem::path asset_dir) {
  Installed& s = State();
  // The registry keeps a reference to the device, so it goes before the device is replaced.
  s.sprites.reset();
  s.device = std::move(device);
  s.asset_dir = std::move(asset_dir);
  if (s.device) s.sprites = std::make_unique<SpriteRegistry>(*s.device, s.asset_dir);
  ++s.generation;
  InstallMissingTemplatePlaceholder();
}

void Graphics::Uninstall() {
  Installed& s = State();
  s.sprites.reset();
  s.device.reset();
  s.asset_dir.clear();
  ++s.generation;
}

RenderDevice* Graphics::Device() { return State().device.get(); }
SpriteRegistry* Graphics::Sprites() { return State().sprites.get(); }
const std::filesystem::path& Graphics::AssetDirectory() { return State().asset_dir; }
unsigned Graphics::Generation() { return State().generation; }

}  // namespace engine
