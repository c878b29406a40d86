/*
 * Gives the tutorial's pages their steps for staging a picture: start the game, play it, then mark
 * what is on screen. Playing goes to the studio and drawing goes to a PageMarks made on first use,
 * while failed scripts and missing objects become PageError. Start loads the game again, so it
 * belongs before the first mark: the PageMarks stays tied to the scene it was made with.
 */
#include "tutorial_pages/page_draft.h"

#include <algorithm>

#include "platform/input/input.h"
#include "tutorial_pages/control_names.h"
#include "tutorial_pages/page_studio.h"

namespace dotori::pages {
namespace {

constexpr float kCaptionMargin = 24.0f;
constexpr float kCanvasWidth = 1920.0f;
constexpr float kCanvasHeight = 1080.0f;
constexpr engine::PointerId kFinger = 1;
// The menu row's buttons shown three times their size.
constexpr float kCloseUpScale = 3.0f;

// The slash goes before each cap but the first, so "A" and "B" give "A/B".
std::string Joined(const std::vector<std::string>& caps) {
  std::string text;
  for (const std::string& cap : caps) text += (text.empty() ? "" : "/") + cap;
  return text;
}

}  // namespace

void PageDraft::Start(Character character) {
  std::string error;
  if (!StartAs(studio_, character, error)) throw PageError("the game did not start: " + error);
}

void PageDraft::Play(std::string_view script) {
  std::string error;
  if (!studio_.Play(script, error)) throw PageError("script: " + error);
}

void PageDraft::RunFor(double seconds) { studio_.RunFor(seconds); }

// The press gets a frame of its own, so the game sees the finger land at `at` before it moves.
// Both calls use the same pointer id, which makes them one touch. No release is sent, so the
// finger is still down afterwards.
void PageDraft::HoldFinger(engine::Vec2 at, engine::Vec2 to) {
  studio_.FrameWith([at] { engine::Input::SetTouchDown(kFinger, true, at); });
  studio_.FrameWith([to] { engine::Input::SetTouchPosition(kFinger, to); });
}

// RectOf gives no value for an object that is missing, hidden or without a UiRect, so all three
// end in the same error.
engine::RectF PageDraft::Rect(std::string_view path) {
  const std::optional<engine::RectF> rect = Marks().RectOf(path);
  if (!rect) throw PageError("nothing shown at " + std::string(path));
  return *rect;
}

// Needs at least one rectangle, as the first one seeds the edges. {10,10,20,20} and {50,0,10,10}
// span 10 to 60 across and 0 to 30 down, giving {10,0,50,30}.
engine::RectF PageDraft::Around(const std::vector<engine::RectF>& rects) {
  float left = rects.front().x;
  float top = rects.front().y;
  float right = left + rects.front().w;
  float bottom = top + rects.front().h;
  for (const engine::RectF& r : rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.w);
    bottom = std::max(bottom, r.y + r.h);
  }
  return {left, top, right - left, bottom - top};
}

PageMarks& PageDraft::Marks() {
  if (!marks_) marks_ = std::make_unique<PageMarks>(studio_.scene());
  return *marks_;
}

engine::RectF PageDraft::Point(std::string_view path, Pointing pointing) {
  const engine::RectF rect = Rect(path);
  Marks().Frame(rect);
  Marks().Arrow(rect, pointing);
  return rect;
}

engine::RectF PageDraft::PointWithCloseUp(std::string_view path, bool arrow) {
  const engine::RectF rect = arrow ? Point(path, Pointing::Up) : Rect(path);
  if (!arrow) Marks().Frame(rect);
  // The gap for the arrow is kept even when no arrow is drawn, so the copy sits equally far below
  // the button either way.
  const engine::RectF copy =
      Marks().CloseUp(path, {rect.x + rect.w * 0.5f, rect.y + rect.h + kBelowUpArrow}, kCloseUpScale);
  if (copy.w <= 0.0f) throw PageError("no close-up of " + std::string(path));
  return rect;
}

engine::RectF PageDraft::CaptionTop(std::string_view title, const std::vector<std::string>& lines) {
  return CaptionAt({kCaptionMargin, kCaptionMargin}, kCanvasWidth - 2.0f * kCaptionMargin, title, lines);
}

engine::RectF PageDraft::CaptionBottom(std::string_view title, const std::vector<std::string>& lines) {
  // Compact, so the floor and what lies on it stay in sight.
  const float height = PageMarks::CaptionHeight(title, lines.size(), kCompactCaption);
  // Caption is placed by its top edge, so the height must be known beforehand and in the same
  // style it is drawn with; otherwise the ribbon would not end 24 pixels above the canvas's lower
  // edge.
  return Marks().Caption({kCaptionMargin, kCanvasHeight - kCaptionMargin - height}, kCanvasWidth - 2.0f * kCaptionMargin,
                         title, lines, kCompactCaption);
}

engine::RectF PageDraft::CaptionAt(engine::Vec2 top_left, float width, std::string_view title,
                                   const std::vector<std::string>& lines) {
  return Marks().Caption(top_left, width, title, lines);
}

engine::RectF PageDraft::CaptionFrom(float top, std::string_view title, const std::vector<std::string>& lines) {
  return Marks().Caption({kCaptionMargin, top}, kCanvasWidth - 2.0f * kCaptionMargin, title, lines, kCompactCaption);
}

engine::RectF PageDraft::CaptionAboveWindow(const std::vector<std::string>& lines) {
  constexpr float kTop = 6.0f;
  // With an empty title no title row is reserved, and the lines start right after the padding.
  return Marks().Caption({kCaptionMargin, kTop}, kCanvasWidth - 2.0f * kCaptionMargin, "", lines, kCompactCaption);
}

std::string Key(engine::Action action) { return Gold("[" + Joined(KeyCaps(action)) + "]"); }

std::string Pad(engine::Action action) { return Gold("(" + Joined(PadCaps(action)) + ")"); }

std::string Gold(std::string_view word) { return "<color=#ffd23a>" + std::string(word) + "</color>"; }

}  // namespace dotori::pages
