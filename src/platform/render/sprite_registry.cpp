/*
 * Caches sprite frames by name, where a name is a picture path or a sheet path with a region
 * appended. Get fills a gap through Load, which asks the device for the texture and then lets
 * ReadSideFile override the defaults. Region copies the sheet's frame and narrows its source.
 * Failed loads are cached too, so Get does not try a missing picture again.
 */
#include "platform/render/sprite_registry.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace engine {

SpriteRegistry::SpriteRegistry(RenderDevice& device, std::filesystem::path asset_dir)
    : device_(device), asset_dir_(std::move(asset_dir)) {}

const SpriteFrame& SpriteRegistry::Get(std::string_view path) {
  auto it = frames_.find(path);
  // std::map does not move its nodes on insertion, so references handed out earlier stay valid
  // while the cache grows.
  if (it == frames_.end()) it = frames_.emplace(std::string(path), Load(path)).first;
  return it->second;
}

bool SpriteRegistry::Exists(std::string_view path) {
  auto it = frames_.find(path);
  if (it != frames_.end()) return !it->second.missing();
  // Stores nothing in frames_, so a later Get still runs Load.
  return device_.LoadTexture(path).has_value();
}

const SpriteFrame& SpriteRegistry::Region(std::string_view sheet_path, const RectF& region) {
  std::ostringstream key;
  key << sheet_path << '#' << region.x << ',' << region.y << ',' << region.w << ',' << region.h;
  const std::string name = key.str();
  auto it = frames_.find(name);
  if (it != frames_.end()) return it->second;
  SpriteFrame frame = Get(sheet_path);
  // A missing sheet keeps the placeholder's default source, so its size does not follow the
  // region.
  if (!frame.missing()) frame.source = region;
  return frames_.emplace(name, frame).first->second;
}

SpriteFrame SpriteRegistry::Load(std::string_view path) {
  SpriteFrame frame;
  const std::optional<TextureId> texture = device_.LoadTexture(path);
  if (!texture) {
    const std::string p(path);
    LogOnce("sprite:" + p, "missing sprite \"" + p + "\" (" + (asset_dir_ / (p + ".png")).string() +
                               "); drawing a placeholder");
    return frame;
  }
  const TextureInfo info = device_.Info(*texture);
  frame.texture = *texture;
  frame.source = {0.0f, 0.0f, static_cast<float>(info.width), static_cast<float>(info.height)};
  ReadSideFile(path, frame);
  return frame;
}

void SpriteRegistry::ReadSideFile(std::string_view path, SpriteFrame& frame) const {
  const std::filesystem::path file = asset_dir_ / (std::string(path) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  // The false turns parse exceptions off: bad JSON gives a discarded value, which fails the
  // is_object test.
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object()) {
    LogOnce("sprite-side:" + file.string(), "unreadable sprite side file " + file.string() + "; ignored");
    return;
  }
  auto numbers = [&json](const char* key, std::size_t count, float* out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() != count) return false;
    // Checks every element before writing any, so a bad array leaves the output untouched.
    for (std::size_t i = 0; i < count; ++i) {
      if (!(*it)[i].is_number()) return false;
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = (*it)[i].get<float>();
    return true;
  };
  float pivot[2];
  if (numbers("pivot", 2, pivot)) frame.pivot = {pivot[0], pivot[1]};
  float slice[4];
  if (numbers("slice", 4, slice)) frame.slice = std::array<float, 4>{slice[0], slice[1], slice[2], slice[3]};
  const auto ppu = json.find("ppu");
  // Zero or less is refused because sizes are divided by this value.
  if (ppu != json.end() && ppu->is_number() && ppu->get<float>() > 0.0f) frame.pixels_per_unit = ppu->get<float>();
}

}  // namespace engine
