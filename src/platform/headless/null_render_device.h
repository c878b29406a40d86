#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_device.h"
#include "platform/sdl/sdl_fonts.h"

namespace engine {

// The headless drawing device: draws nothing, but knows which pictures exist and how big they
// are (from the PNG header) and measures text with the real font, so layout matches the window.
// Without the font it measures by a fixed rule (half the size per narrow character, the full
// size per wide one) and says so once in the log.
class NullRenderDevice : public RenderDevice {
 public:
  explicit NullRenderDevice(std::filesystem::path asset_dir, const FontPaths& fonts = {}, int width = 1280,
                            int height = 720);

  bool HasRealFont() const { return fonts_ != nullptr; }
  void Resize(int width, int height);

  // What a frame asked for, kept when recording is on (tests read it).
  struct DrawCall {
    enum class Kind { Texture, Fill, Outline, Text, Triangles };
    Kind kind = Kind::Texture;
    TextureId texture;
    RectF dest;
    float degrees = 0.0f;
    bool flip_x = false;
    bool flip_y = false;
    Color color;
    std::string text;
    std::size_t vertices = 0;
  };
  void SetRecording(bool on) { recording_ = on; }
  // The calls of the frame in progress, or of the last one after EndFrame.
  const std::vector<DrawCall>& Calls() const { return calls_; }
  int FramesDrawn() const { return frames_; }

  int OutputWidth() const override { return width_; }
  int OutputHeight() const override { return height_; }
  std::optional<TextureId> LoadTexture(std::string_view resource_path) override;
  TextureInfo Info(TextureId texture) const override;
  void BeginFrame(Color clear) override;
  void DrawTexture(TextureId texture, const RectF& source, const RectF& dest, float degrees, bool flip_x, bool flip_y,
                   Color tint) override;
  void FillRect(const RectF& dest, Color color) override;
  void DrawRect(const RectF& dest, Color color) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices) override;
  void SetClip(std::optional<RectI> clip) override;
  TextureInfo MeasureText(std::string_view utf8, const TextStyle& style) override;
  void DrawText(std::string_view utf8, const TextStyle& style, Vec2 top_left, float scale) override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;

 private:
  void Record(DrawCall call);

  std::filesystem::path asset_dir_;
  std::unique_ptr<SdlFonts> fonts_;
  int width_;
  int height_;
  std::map<std::string, std::optional<TextureId>, std::less<>> by_path_;
  std::vector<TextureInfo> textures_;  // index = id - 1
  std::vector<DrawCall> calls_;
  bool recording_ = false;
  bool in_frame_ = false;
  int frames_ = 0;
};

}  // namespace engine
