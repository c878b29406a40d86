#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "platform/render/render_device.h"
#include "platform/sdl/sdl_fonts.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlWindow;

struct SdlRenderOptions {
  // Empty lets SDL pick (a GPU where there is one; without one, SDL's software renderer rather
  // than OpenGL emulated on the processor). Naming one turns SDL's draw batching off, so it is
  // turned back on.
  std::string driver;
  bool vsync = true;
};

// Draws with SDL_Renderer. Pictures come from <asset dir>/<path>.png through libpng, cached
// by path; text from SdlFonts, cached as textures by face, size, colour and text. On the software
// renderer scaled or mirrored blits are slow, so each sprite is scaled once per on-screen size
// and kept; pixel art is always scaled by nearest neighbour.
class SdlRenderDevice : public RenderDevice {
 public:
  // Into a window, which must outlive the device.
  static std::unique_ptr<SdlRenderDevice> Create(SdlWindow& window, std::filesystem::path asset_dir,
                                                 std::unique_ptr<SdlFonts> fonts, const SdlRenderOptions& options,
                                                 std::string& error);
  // Into an off-screen picture of its own, with the software renderer (tests, tools).
  static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height, std::filesystem::path asset_dir,
                                                          std::unique_ptr<SdlFonts> fonts, std::string& error);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  const std::string& DriverName() const { return driver_name_; }
  bool IsSoftware() const { return software_; }
  // Whether presenting waits for the display; when not, the frame loop must pace itself.
  bool PresentWaitsForDisplay() const { return vsync_; }
  // Pixels of the current target, row by row (tests, tools); empty when the area is not inside.
  std::vector<Color> ReadPixels(const RectI& area);
  std::size_t CachedTextCount() const { return text_cache_.size(); }

  int OutputWidth() const override;
  int OutputHeight() const override;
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
  // Between BeginFrame and EndFrame: the frame drawn so far (every driver). Between frames: the
  // last presented frame, which the software renderer keeps (others may not).
  bool SaveScreenshot(const std::string& path) override;

 private:
  void NoteFirstPresent() const;
  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct Picture {
    TexturePtr texture;
    SurfacePtr pixels;  // kept on the software renderer for pre-scaling
    int width = 0;
    int height = 0;
    bool opaque = false;  // no pixel lets anything through: copied without blending
  };
  // texture id, source x, y, w, h, output w, h, mirrored x, y
  using ScaledKey = std::tuple<std::uint32_t, int, int, int, int, int, int, bool, bool>;
  struct TextKey {
    bool bold;
    int pixel_size;
    std::uint32_t rgb;
    int outline;
    std::uint32_t outline_rgb;
    std::string text;
    auto operator<=>(const TextKey&) const = default;
  };
  struct TextTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    long long last_used = 0;
  };

  SdlRenderDevice(SDL_Renderer* renderer, SurfacePtr offscreen, std::filesystem::path asset_dir,
                  std::unique_ptr<SdlFonts> fonts);
  SDL_Texture* Scaled(std::uint32_t id, const Picture& picture, const RectF& source, int w, int h, bool flip_x,
                      bool flip_y);
  void TrimCaches();

  SurfacePtr offscreen_;  // the target of an off-screen device; outlives the renderer
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::filesystem::path asset_dir_;
  std::unique_ptr<SdlFonts> fonts_;
  std::string driver_name_;
  bool software_ = false;
  bool vsync_ = false;
  std::vector<Picture> pictures_;  // index = id - 1
  std::map<std::string, std::optional<TextureId>, std::less<>> by_path_;
  std::map<ScaledKey, TexturePtr> scaled_;
  std::map<TextKey, TextTexture, std::less<>> text_cache_;
  int scaled_for_width_ = 0;
  int scaled_for_height_ = 0;
  long long frame_ = 0;
  bool in_frame_ = false;
  bool presented_ = false;
};

}  // namespace engine
