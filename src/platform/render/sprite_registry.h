#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/render_device.h"
#include "platform/render/sprite_frame.h"

namespace engine {

// Pictures by resource path ("Images/Item/0001" is <asset dir>/Images/Item/0001.png), loaded once
// and kept for the run. A picture may have a side file <path>.json with "pivot": [x, y],
// "ppu": n and "slice": [left, top, right, bottom]. A missing picture is logged once and answers
// the placeholder frame, so callers never need to check.
class SpriteRegistry {
 public:
  SpriteRegistry(RenderDevice& device, std::filesystem::path asset_dir);

  const SpriteFrame& Get(std::string_view path);
  // A region of a sprite sheet, in the sheet's pixels; the sheet's pivot and scale apply.
  const SpriteFrame& Region(std::string_view sheet_path, const RectF& region);
  // Whether a picture exists, without logging.
  bool Exists(std::string_view path);

  const std::filesystem::path& AssetDirectory() const { return asset_dir_; }

 private:
  SpriteFrame Load(std::string_view path);
  void ReadSideFile(std::string_view path, SpriteFrame& frame) const;

  RenderDevice& device_;  // Graphics owns both and drops this registry first
  std::filesystem::path asset_dir_;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
};

}  // namespace engine
