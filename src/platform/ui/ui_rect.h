#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_device.h"
#include "platform/ui/layout_value.h"

namespace engine {

// Where a UI object sits on the canvas: its own units map to canvas pixels by `origin` + local ×
// `scale`, and its rectangle spans (0, 0) to `size` in those units.
struct UiPlacement {
  Vec2 origin{};
  Vec2 scale{1.0f, 1.0f};
  Vec2 size{};

  RectF Rect() const { return {origin.x, origin.y, size.x * scale.x, size.y * scale.y}; }
  Vec2 ToCanvas(Vec2 local) const { return {origin.x + local.x * scale.x, origin.y + local.y * scale.y}; }
  Vec2 ToLocal(Vec2 canvas) const {
    return {scale.x != 0.0f ? (canvas.x - origin.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (canvas.y - origin.y) / scale.y : 0.0f};
  }
  bool Contains(Vec2 canvas) const;
};

// The rectangle of a UI object, relative to its parent's rectangle, on a canvas with y down.
// Anchors are fractions of the parent's rectangle (0,0 its top-left, 1,1 its bottom-right): with
// both anchors at one point the object keeps its own size; spread apart, it stretches with the
// parent by `size_delta` more. The pivot (fractions of the object's own rectangle) is the point the
// object's local position places, relative to the anchors, and the point it scales about.
// The position is the object's local position and the scale its local scale, so moving or
// scaling the object moves or scales its rectangle and everything under it.
class UiRect : public Component {
 public:
  LayoutValue<Vec2> anchor_min{*this, {0.5f, 0.5f}};
  LayoutValue<Vec2> anchor_max{*this, {0.5f, 0.5f}};
  LayoutValue<Vec2> pivot{*this, {0.5f, 0.5f}};
  LayoutValue<Vec2> size_delta{*this, {100.0f, 100.0f}};
  // Children show, and catch the pointer, only inside this rectangle (scroll viewports).
  bool clip_children = false;

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  // Common set-ups.
  // A fixed-size box whose pivot sits at `position` from the parent's point `anchor`.
  void Place(Vec2 anchor, Vec2 pivot_point, Vec2 position, Vec2 size);
  // Fills the parent, inset by the given margins (left, top, right, bottom).
  void Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);

  // Sets `size_delta` so that the rectangle has this size inside a parent of `parent_size`.
  void SetSizeWithCurrentAnchors(Vec2 size, Vec2 parent_size);

  // This object's placement inside its parent's.
  UiPlacement PlaceIn(const UiPlacement& parent) const;
  // This object's placement on the canvas, through its parents up to the canvas.
  UiPlacement Placement() const;
  RectF CanvasRect() const { return Placement().Rect(); }
};

}  // namespace engine
