#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/canvas_mapping.h"
#include "platform/render/render_device.h"
#include "platform/render/sprite_frame.h"

namespace engine {

// Draws UI on the canvas: takes canvas rectangles, hands the device output pixels, and keeps
// nested clip rectangles (a scroll list inside a window) as their intersection.
class UiPainter {
 public:
  using SpriteLookup = std::function<SpriteFrame(std::string_view path)>;

  UiPainter(RenderDevice& device, const CanvasMapping& mapping, SpriteLookup sprites);
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;
  ~UiPainter();

  RenderDevice& device() { return device_; }
  const CanvasMapping& mapping() const { return mapping_; }

  // Clipping, in canvas coordinates. Anything outside the current clip is not drawn.
  void PushClip(const RectF& canvas_rect);
  void PopClip();
  // False when nothing of the rectangle would show.
  bool Visible(const RectF& canvas_rect) const;

  SpriteFrame Sprite(std::string_view path) const { return sprites_(path); }

  void FillRect(const RectF& canvas_rect, Color color);
  // The sprite's `source` (texture pixels) stretched over the canvas rectangle.
  void DrawSprite(const SpriteFrame& sprite, const RectF& source, const RectF& canvas_rect, Color tint);
  // A stretchable picture: its corners keep their size (one picture pixel to one canvas unit,
  // shrunk if the box is too small for them), its edges stretch one way and its middle both. The
  // pieces are placed on whole output pixels and meet without seams.
  void DrawSliced(const SpriteFrame& sprite, const RectF& canvas_rect, Color tint);
  // A fan of canvas points, textured with the sprite laid over `canvas_rect`, or plain colour
  // when the sprite has no texture.
  void DrawFan(const std::vector<Vec2>& fan, const SpriteFrame* sprite, const RectF& canvas_rect, Color color);
  // One line of text; `ui_scale` is the widget's own scale on the canvas.
  void DrawText(std::string_view utf8, const TextStyle& style, Vec2 canvas_top_left, float ui_scale);

 private:
  void ApplyClip();

  RenderDevice& device_;
  CanvasMapping mapping_;
  SpriteLookup sprites_;
  std::vector<RectF> clips_;
};

}  // namespace engine
