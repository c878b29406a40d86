/*
 * Works out UI rectangles from anchors, pivot, size and the object's local position and scale. The
 * setters only store inputs. Placement climbs to the canvas and applies PlaceIn at each level on
 * the way back, and nothing is cached here, so every call sees the current tree.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace engine {

// A negative scale gives a negative size, so the span is flipped first: x 100 with width -40
// covers 60 to 100. The far edges are excluded, so neighbours don't both claim a shared edge.
bool UiPlacement::Contains(Vec2 canvas) const {
  const RectF r = Rect();
  const float x0 = r.w >= 0.0f ? r.x : r.x + r.w;
  const float y0 = r.h >= 0.0f ? r.y : r.y + r.h;
  const float w = r.w >= 0.0f ? r.w : -r.w;
  const float h = r.h >= 0.0f ? r.h : -r.h;
  return canvas.x >= x0 && canvas.y >= y0 && canvas.x < x0 + w && canvas.y < y0 + h;
}

Vec2 UiRect::anchoredPosition() const { return gameObject().localPosition(); }
void UiRect::SetAnchoredPosition(Vec2 position) { gameObject().SetLocalPosition(position); }

void UiRect::Place(Vec2 anchor, Vec2 pivot_point, Vec2 position, Vec2 size) {
  anchor_min = anchor;
  anchor_max = anchor;
  pivot = pivot_point;
  size_delta = size;
  SetAnchoredPosition(position);
}

// With the pivot at the top-left, the position is simply the margin. In a parent 800 wide, margins
// 10 and 30 give a delta of -40 and a width of 760.
void UiRect::Stretch(float left, float top, float right, float bottom) {
  anchor_min = {0.0f, 0.0f};
  anchor_max = {1.0f, 1.0f};
  pivot = {0.0f, 0.0f};
  size_delta = {-(left + right), -(top + bottom)};
  SetAnchoredPosition({left, top});
}

// Inverts the size formula in PlaceIn; the position is left alone.
void UiRect::SetSizeWithCurrentAnchors(Vec2 size, Vec2 parent_size) {
  const Vec2 lo = anchor_min;
  const Vec2 hi = anchor_max;
  size_delta = {size.x - (hi.x - lo.x) * parent_size.x, size.y - (hi.y - lo.y) * parent_size.y};
}

UiPlacement UiRect::PlaceIn(const UiPlacement& parent) const {
  const Vec2 lo = anchor_min;
  const Vec2 hi = anchor_max;
  const Vec2 pv = pivot;
  const Vec2 delta = size_delta;
  const Vec2 amin{lo.x * parent.size.x, lo.y * parent.size.y};
  const Vec2 amax{hi.x * parent.size.x, hi.y * parent.size.y};
  const Vec2 size{amax.x - amin.x + delta.x, amax.y - amin.y + delta.y};
  const Vec2 position = anchoredPosition();
  // For a parent 200 wide, centred anchors and pivot, position 10 and size 100, the pivot lands at
  // 110 and the left edge at 60. At scale 2 the left edge moves to 10 and the pivot stays at 110.
  const Vec2 pivot_point{amin.x + (amax.x - amin.x) * pv.x + position.x,
                         amin.y + (amax.y - amin.y) * pv.y + position.y};
  const Vec2 s = gameObject().localScale();
  // The pivot stays put while the rectangle scales about it.
  const Vec2 top_left{pivot_point.x - pv.x * size.x * s.x, pivot_point.y - pv.y * size.y * s.y};
  UiPlacement out;
  out.origin = parent.ToCanvas(top_left);
  out.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  out.size = size;
  return out;
}

// A canvas object ignores its own anchors. A parent without a UiRect ends the climb, and the root
// placement is used instead.
UiPlacement UiRect::Placement() const {
  if (gameObject().GetComponent<Canvas>() != nullptr) return Canvas::RootPlacement();
  const GameObject* parent = gameObject().parent();
  const UiRect* parent_rect = parent != nullptr ? parent->GetComponent<UiRect>() : nullptr;
  const UiPlacement outer = parent_rect != nullptr ? parent_rect->Placement() : Canvas::RootPlacement();
  return PlaceIn(outer);
}

}  // namespace engine
