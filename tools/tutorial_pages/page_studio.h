#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/scene.h"

namespace engine {
class SdlRenderDevice;
}

namespace dotori::pages {

// The size of a tutorial picture: 16:9, the size the tutorial window shows it at on the
// 1920x1080 canvas. The scene is drawn at the canvas's own size and shrunk to it.
inline constexpr int kPictureWidth = 1056;
inline constexpr int kPictureHeight = 594;
inline constexpr int kSceneWidth = 1920;
inline constexpr int kSceneHeight = 1080;

// The real main scene drawn off screen with SDL's software renderer: the game's own assets, a
// store in memory (nothing reaches a disk), silent audio, a fixed seed and a frame of 1/60 s.
// No display is needed.
class PageStudio {
 public:
  // nullptr with the reason in `error` (no font, no renderer).
  static std::unique_ptr<PageStudio> Open(const std::filesystem::path& asset_dir, std::string& error);
  ~PageStudio();
  PageStudio(const PageStudio&) = delete;
  PageStudio& operator=(const PageStudio&) = delete;

  // A new load of the main scene over the store as the last scene left it.
  void Load();
  engine::Scene& scene() { return *scene_; }

  void Frame();
  // A frame whose input `feed` sets after the last frame's edges were cleared, as a device would.
  void FrameWith(const std::function<void()>& feed);
  void RunFor(double seconds);
  // Plays input script text (the game's --script lines) to its end; false when a line failed,
  // with the failure in `error`.
  bool Play(std::string_view script, std::string& error);

  // Draws the current frame, shrinks it to the picture's size and writes it as PNG.
  bool Capture(const std::filesystem::path& png, std::string& error);

 private:
  PageStudio() = default;

  std::shared_ptr<engine::SdlRenderDevice> device_;
  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace dotori::pages
