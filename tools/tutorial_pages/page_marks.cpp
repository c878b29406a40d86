/*
 * Draws the teaching marks over the game's canvas: shade, frames, arrows, captions, key caps and
 * enlarged buttons. The constructor adds one layer to the canvas, and each mark is made of pieces
 * that Piece places on that layer in canvas pixels, with y growing downwards. RectOf finds where a
 * live UI object is shown, and the rectangle it gives is what frames, arrows and close-ups are
 * laid out around. Later pieces are drawn over earlier ones, so the order of calls decides what
 * covers what.
 */
#include "tutorial_pages/page_marks.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scene/hud_button_art.h"
#include "scene/main_scene_paths.h"
#include "scene/ui_factory.h"

namespace dotori::pages {
namespace {

constexpr float kCanvasWidth = 1920.0f;
constexpr float kCanvasHeight = 1080.0f;
// The alpha of 150 out of 255 keeps the shaded part of the game visible.
constexpr engine::Color kShade{12, 8, 6, 150};
constexpr engine::Color kTitleColor{255, 210, 58, 255};
constexpr engine::Color kLineColor{250, 244, 230, 255};
constexpr engine::Color kCapInk{43, 26, 16, 255};
// Shared by Frame, Arrow and CloseUp: arrows use it to clear the frame, and close-ups to keep
// their own frame on the canvas.
constexpr float kFrameMargin = 14.0f;
constexpr float kArrowSize = 96.0f;
constexpr float kArrowGap = 10.0f;
constexpr float kCapHeight = 64.0f;
constexpr int kCapFont = 40;

// Characters, not bytes: an arrow is one character of three bytes.
std::size_t CodePoints(std::string_view utf8) {
  std::size_t count = 0;
  // In UTF-8 every byte after a character's first has 10 as its top bits, so skipping those counts
  // characters: "←" is E2 86 90 and counts once.
  for (char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xc0u) != 0x80u ? 1u : 0u;
  return count;
}

}  // namespace

PageMarks::PageMarks(engine::Scene& scene) : scene_(scene) {
  // The scene must already hold its canvas when the marks are made, since the layer hangs on it.
  engine::GameObject* canvas = scene.Find(paths::kCanvas);
  // Last among the canvas's children, so drawn over the windows and dialogs.
  layer_ = &ui::Area(*canvas, "TutorialMarks");
}

std::optional<engine::RectF> PageMarks::RectOf(std::string_view path) const {
  const engine::GameObject* object = scene_.Find(path);
  if (object == nullptr || !object->activeInHierarchy()) return std::nullopt;
  const auto* rect = object->GetComponent<engine::UiRect>();
  if (rect == nullptr) return std::nullopt;
  return rect->CanvasRect();
}

// The running number gives each piece a name of its own: Mark0, Mark1 and so on.
engine::GameObject& PageMarks::Piece(const engine::RectF& rect) {
  return ui::Box(*layer_, "Mark" + std::to_string(pieces_++), {0.0f, 0.0f}, {0.0f, 0.0f}, {rect.x, rect.y},
                 {rect.w, rect.h});
}

// Shades everything but `keep` with four strips that do not overlap, as the translucent shade
// would look darker where two met. For {100,200,300,400} the strips above and below are 200 and
// 480 high at full width, and those at the sides are 100 and 1520 wide. Clamping to the canvas
// turns a strip into zero size, not a negative one, when `keep` hangs over an edge.
void PageMarks::Dim(const engine::RectF& keep) {
  const float left = std::max(0.0f, keep.x);
  const float top = std::max(0.0f, keep.y);
  const float right = std::min(kCanvasWidth, keep.x + keep.w);
  const float bottom = std::min(kCanvasHeight, keep.y + keep.h);
  ui::AddImage(Piece({0.0f, 0.0f, kCanvasWidth, top}), "", kShade);
  ui::AddImage(Piece({0.0f, bottom, kCanvasWidth, kCanvasHeight - bottom}), "", kShade);
  ui::AddImage(Piece({0.0f, top, left, bottom - top}), "", kShade);
  ui::AddImage(Piece({right, top, kCanvasWidth - right, bottom - top}), "", kShade);
}

void PageMarks::Frame(const engine::RectF& target) {
  ui::AddImage(Piece({target.x - kFrameMargin, target.y - kFrameMargin, target.w + 2.0f * kFrameMargin,
                      target.h + 2.0f * kFrameMargin}),
               "Images/Tutorial/frame");
}

// `pointing` is the way the arrow points, so the arrow sits on the opposite side: Up goes below
// the target. The reach of 14 + 10 pixels clears the frame, so a target at y 100 and 50 high gets
// its Up arrow at y 174.
void PageMarks::Arrow(const engine::RectF& target, Pointing pointing) {
  const float middle_x = target.x + target.w * 0.5f - kArrowSize * 0.5f;
  const float middle_y = target.y + target.h * 0.5f - kArrowSize * 0.5f;
  const float reach = kFrameMargin + kArrowGap;
  switch (pointing) {
    case Pointing::Down:
      ui::AddImage(Piece({middle_x, target.y - reach - kArrowSize, kArrowSize, kArrowSize}), "Images/Tutorial/arrow_down");
      break;
    case Pointing::Up:
      ui::AddImage(Piece({middle_x, target.y + target.h + reach, kArrowSize, kArrowSize}), "Images/Tutorial/arrow_up");
      break;
    case Pointing::Left:
      ui::AddImage(Piece({target.x + target.w + reach, middle_y, kArrowSize, kArrowSize}), "Images/Tutorial/arrow_left");
      break;
    case Pointing::Right:
      ui::AddImage(Piece({target.x - reach - kArrowSize, middle_y, kArrowSize, kArrowSize}),
                   "Images/Tutorial/arrow_right");
      break;
  }
}

// Must agree with the rows Caption lays out, since callers use it to place a ribbon before drawing
// it.
float PageMarks::CaptionHeight(std::string_view title, std::size_t line_count, const CaptionStyle& style) {
  return 2.0f * style.padding + (title.empty() ? 0.0f : style.title_height) +
         style.line_height * static_cast<float>(line_count);
}

engine::RectF PageMarks::Caption(engine::Vec2 top_left, float width, std::string_view title,
                                 const std::vector<std::string>& lines, const CaptionStyle& style) {
  const float height = CaptionHeight(title, lines.size(), style);
  const float title_height = title.empty() ? 0.0f : style.title_height;
  const float kPadding = style.padding;
  const engine::RectF box{top_left.x, top_left.y, width, height};
  engine::GameObject& ribbon = Piece(box);
  ui::AddImage(ribbon, "Images/Tutorial/ribbon");
  if (!title.empty()) {
    engine::Label& heading =
        ui::AddLabel(ui::Area(ribbon, "Title", kPadding + 8.0f, kPadding, kPadding, height - kPadding - style.title_height),
                     title, style.title_size, engine::HorizontalAlign::Left);
    heading.bold = true;
    heading.color = kTitleColor;
    heading.wrap = false;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The last inset is whatever remains below the row, which makes the row exactly one line high.
    // With a padding of 20, a title of 50 and two lines of 40, the height is 170; the second line
    // starts at 110 and leaves 170 - 110 - 40 = 20, the padding again.
    const float top = kPadding + title_height + style.line_height * static_cast<float>(i);
    engine::Label& line =
        ui::AddLabel(ui::Area(ribbon, "Line" + std::to_string(i), kPadding + 8.0f, top, kPadding, height - top - style.line_height),
                     lines[i], style.line_size, engine::HorizontalAlign::Left);
    line.color = kLineColor;
    // The height allows one row per line, so wrapped text would run into the row below.
    line.wrap = false;
  }
  return box;
}

// Lays the caps out from `left`, centred on `middle_y`, and returns where the next thing can
// start, gap included. From 100, "A" is 72 wide and "Tab" 40 + 3 * 26 = 118, so they start at 100
// and 184 and the answer is 314. With no caps it returns `left`.
float PageMarks::KeyCaps(float left, float middle_y, const std::vector<std::string>& caps) {
  float x = left;
  for (const std::string& cap : caps) {
    // Room for the longest caps ("Space", "Start") without crowding the short ones.
    const float width = CodePoints(cap) > 2 ? 40.0f + 26.0f * static_cast<float>(CodePoints(cap)) : kCapHeight + 8.0f;
    engine::GameObject& piece = Piece({x, middle_y - kCapHeight * 0.5f, width, kCapHeight});
    ui::AddImage(piece, "Images/Tutorial/keycap");
    engine::Label& label = ui::AddLabel(ui::Area(piece, "Cap", 0.0f, 0.0f, 0.0f, 6.0f), cap, kCapFont);
    label.color = kCapInk;
    label.bold = true;
    x += width + 12.0f;
  }
  return x;
}

engine::RectF PageMarks::CloseUp(std::string_view path, engine::Vec2 top_middle, float scale) {
  const engine::GameObject* button = scene_.Find(path);
  const std::optional<engine::RectF> shown = RectOf(path);
  // An empty rectangle tells the caller that nothing was drawn.
  if (button == nullptr || !shown) return {};
  const float width = shown->w * scale;
  const float height = shown->h * scale;
  // Centres the copy, then pushes it inwards so that its frame fits too. A copy 300 wide centred
  // at 1850 would start at 1700; it is held at 1606, where copy and frame end exactly at 1920. The
  // limits need a copy no wider than 1892.
  const float left = std::clamp(top_middle.x - width * 0.5f, kFrameMargin, kCanvasWidth - kFrameMargin - width);
  const engine::RectF copy{left, top_middle.y, width, height};
  engine::GameObject& piece = Piece(copy);
  const auto* face = button->GetComponent<engine::Image>();
  ui::AddImage(piece, face != nullptr ? face->sprite() : "");
  const engine::GameObject* picture = button->FindChild(kButtonPicture);
  const engine::GameObject* caption = button->FindChild(kButtonCaption);
  const auto* picture_image = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr;
  const auto* caption_label = caption != nullptr ? caption->GetComponent<engine::Label>() : nullptr;
  // Both parts are needed to rebuild the button's inside; if either is missing, just its face is
  // enlarged.
  if (picture_image != nullptr && caption_label != nullptr) {
    // The picture's share of the button's height is a ratio and stays the same at any scale, while
    // the font size has to be multiplied: 20 at three times becomes 60.
    const float share = picture->GetComponent<engine::UiRect>()->CanvasRect().h / shown->h;
    AddPictureAndCaption(piece, picture_image->sprite(), caption_label->text(),
                         static_cast<int>(static_cast<float>(caption_label->font_size) * scale), share);
  }
  Frame(copy);
  return copy;
}

void PageMarks::Ribbon(const engine::RectF& rect) { ui::AddImage(Piece(rect), "Images/Tutorial/ribbon"); }

// Adds no background, so a Ribbon meant to lie under the text has to be drawn first.
void PageMarks::Text(engine::Vec2 top_left, engine::Vec2 size, std::string_view text, int font_size) {
  engine::Label& label = ui::AddLabel(Piece({top_left.x, top_left.y, size.x, size.y}), text, font_size,
                                      engine::HorizontalAlign::Left);
  label.color = kLineColor;
  label.wrap = false;
}

}  // namespace dotori::pages
