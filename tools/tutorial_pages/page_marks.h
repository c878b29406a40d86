#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_device.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dotori::pages {

// How large a caption's text is: roomy over the field, compact in the strip above a window.
struct CaptionStyle {
  int title_size;
  int line_size;
  float title_height;
  float line_height;
  float padding;
};
inline constexpr CaptionStyle kRoomyCaption{64, 52, 84.0f, 68.0f, 28.0f};
inline constexpr CaptionStyle kCompactCaption{56, 48, 72.0f, 62.0f, 18.0f};

// Which way an arrow points.
enum class Pointing { Down, Up, Left, Right };
// From a target's bottom edge to just below the arrow pointing up at it.
inline constexpr float kBelowUpArrow = 130.0f;

// Marks over a tutorial picture, built as UI objects in a layer above everything else on the
// canvas, so the game's own drawing (its font, its nine-slice art) draws them. Positions are
// pixels of the 1920x1080 canvas, y down.
class PageMarks {
 public:
  explicit PageMarks(engine::Scene& scene);

  // Where a shown UI object sits on the canvas; nullopt when it is hidden or missing.
  std::optional<engine::RectF> RectOf(std::string_view path) const;

  // Darkens the picture outside `keep`, so the eye goes to it.
  void Dim(const engine::RectF& keep);
  // A yellow frame around `target`, a little outside it.
  void Frame(const engine::RectF& target);
  // An arrow beside `target` pointing at it.
  void Arrow(const engine::RectF& target, Pointing pointing);
  // A ribbon with a title and lines of rich text (the game's colour tags), its top-left at
  // `top_left`, `width` wide, as tall as its text. Answers the ribbon's rectangle.
  // An empty title leaves its row out.
  engine::RectF Caption(engine::Vec2 top_left, float width, std::string_view title,
                        const std::vector<std::string>& lines, const CaptionStyle& style = kRoomyCaption);
  static float CaptionHeight(std::string_view title, std::size_t line_count,
                             const CaptionStyle& style = kRoomyCaption);
  // Key caps in a row, the first at `left` on the line whose middle is `middle_y`; answers the
  // x where the row ends.
  float KeyCaps(float left, float middle_y, const std::vector<std::string>& caps);
  // An enlarged copy of a shown HUD button (its face, picture and caption), `scale` times its
  // size with the middle of its top edge at `top_middle`, kept on the canvas: the HUD's buttons
  // are small, and a new player sees at a glance which one the page means. Answers the copy's
  // rectangle.
  engine::RectF CloseUp(std::string_view path, engine::Vec2 top_middle, float scale);
  // The caption's ribbon alone, for a page that lays out its own text on it.
  void Ribbon(const engine::RectF& rect);
  // Plain text with its top-left at `top_left`.
  void Text(engine::Vec2 top_left, engine::Vec2 size, std::string_view text, int font_size);

 private:
  engine::GameObject& Piece(const engine::RectF& rect);

  engine::Scene& scene_;
  engine::GameObject* layer_ = nullptr;  // owned by the scene, which outlives the marks
  int pieces_ = 0;
};

}  // namespace dotori::pages
