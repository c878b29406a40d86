#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

struct RectI {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const RectI&) const = default;
};

// A texture the device owns; 0 names none.
struct TextureId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const TextureId&) const = default;
};

struct TextureInfo {
  int width = 0;
  int height = 0;
};

// A corner of a drawn triangle: output pixels, a colour multiplied into the texture, and the
// texture coordinate as a fraction of the whole texture (0..1).
struct Vertex {
  Vec2 position{};
  Color color = Color::White();
  Vec2 uv{};
};

// Text as the font layer draws it: one run of one style.
struct TextStyle {
  int size = 32;  // pixels on the reference canvas
  bool bold = false;
  Color color = Color::White();
  // A rim round every glyph, in canvas pixels (0 for none), so light text reads over a light
  // sky. It does not change where the text is laid out: the rim reaches past the measured box.
  int outline = 0;
  Color outline_color{0, 0, 0, 255};
};

// The drawing backend. Coordinates are output pixels, y down. The SDL device draws into a
// window; the null device draws nothing and answers sizes so layout still works headless.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;

  // A sprite by resource path ("Images/Item/0001"); nullopt when no such file exists.
  virtual std::optional<TextureId> LoadTexture(std::string_view resource_path) = 0;
  virtual TextureInfo Info(TextureId texture) const = 0;

  virtual void BeginFrame(Color clear) = 0;
  // Draws `source` of the texture into `dest`, rotated by `degrees` about the dest centre.
  virtual void DrawTexture(TextureId texture, const RectF& source, const RectF& dest, float degrees, bool flip_x,
                           bool flip_y, Color tint) = 0;
  virtual void FillRect(const RectF& dest, Color color) = 0;
  virtual void DrawRect(const RectF& dest, Color color) = 0;
  // Triangles, three vertices each, textured when `texture` names one (radial fills, fans). A
  // device that cannot draw free geometry leaves it out; the null device has nothing to draw.
  virtual void DrawTriangles(TextureId /*texture*/, std::span<const Vertex> /*vertices*/) {}
  // Restricts drawing to a rectangle until cleared.
  virtual void SetClip(std::optional<RectI> clip) = 0;

  // Text. Measure answers the pixel size one line of text would take.
  virtual TextureInfo MeasureText(std::string_view utf8, const TextStyle& style) = 0;
  virtual void DrawText(std::string_view utf8, const TextStyle& style, Vec2 top_left, float scale) = 0;

  virtual void EndFrame() = 0;
  // Writes the last presented frame as PNG; false when the device has nothing to show.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
