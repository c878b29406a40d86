#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_device.h"
#include "platform/input/actions.h"
#include "tutorial_pages/characters.h"
#include "tutorial_pages/page_marks.h"

namespace dotori::pages {

class PageStudio;

// Why a picture could not be made: a button the page points at is gone, a line of its script
// failed. The build stops with it instead of shipping a picture that teaches the wrong thing.
class PageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One picture in the making: the game started as a character, played, then marked. Every
// step throws PageError when it cannot be done.
class PageDraft {
 public:
  explicit PageDraft(PageStudio& studio) : studio_(studio) {}

  void Start(Character character);
  // Input script lines, as the game's --script reads them.
  void Play(std::string_view script);
  void RunFor(double seconds);
  // A finger held on the screen at `at` (canvas pixels), then moved to `to`.
  void HoldFinger(engine::Vec2 at, engine::Vec2 to);

  // The canvas rectangle of a shown UI object.
  engine::RectF Rect(std::string_view path);
  // The smallest rectangle holding every one of `rects`.
  static engine::RectF Around(const std::vector<engine::RectF>& rects);
  PageMarks& Marks();

  // A frame around the object, with an arrow pointing at it.
  engine::RectF Point(std::string_view path, Pointing pointing);
  // A frame around a button of the HUD's menu row, an arrow up at it (unless `arrow` is false)
  // and an enlarged copy of it under them.
  engine::RectF PointWithCloseUp(std::string_view path, bool arrow = true);

  // The caption's ribbon across the top or the bottom of the picture, or at a place of its own.
  engine::RectF CaptionTop(std::string_view title, const std::vector<std::string>& lines);
  engine::RectF CaptionBottom(std::string_view title, const std::vector<std::string>& lines);
  engine::RectF CaptionAt(engine::Vec2 top_left, float width, std::string_view title,
                          const std::vector<std::string>& lines);
  // Compact, across the picture with its top at `top`: over the sky under the HUD's top strip,
  // so the floor and what stands on it stay in sight.
  engine::RectF CaptionFrom(float top, std::string_view title, const std::vector<std::string>& lines);
  // Over a window: compact lines in the strip above it, where the HUD's top row is.
  engine::RectF CaptionAboveWindow(const std::vector<std::string>& lines);

  PageStudio& studio() { return studio_; }

 private:
  PageStudio& studio_;
  std::unique_ptr<PageMarks> marks_;
};

// A key or pad button as a caption writes it: highlighted, in brackets ("[Tab]").
std::string Key(engine::Action action);
std::string Pad(engine::Action action);
// A word of a caption in the highlight colour.
std::string Gold(std::string_view word);

}  // namespace dotori::pages
