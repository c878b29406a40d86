#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/core/object_ref.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_widget.h"

namespace engine {

// An on-screen stick over an area of the screen: it appears where the thumb lands, its handle
// follows the thumb within the background's radius, and it hides when the thumb lifts.
// Horizontal() and Vertical() are in [-1, 1], right and up positive; while the stick is not held
// they read the controller's stick instead, so game code reads one pair of values. While enabled
// it is the move axis of the action layer. It follows the one finger that pressed it, so other
// fingers can use the buttons meanwhile.
//
// With eight_directions on, every reading outside the dead zone is one of the eight unit
// directions, so straight down reads exactly (0, -1) for a thumb anywhere in the lower sector.
class FloatingJoystick : public UiWidget {
 public:
  float handle_range = 1.0f;  // how far the handle travels, in background radii
  float dead_zone = 0.0f;     // a smaller deflection reads as 0
  bool eight_directions = false;

  // The background (a child of this object, shown only while held) and the handle (a child of
  // the background).
  void SetBackground(UiRect& background);
  void SetHandle(UiRect& handle);

  float Horizontal() const { return Axes().x; }
  float Vertical() const { return Axes().y; }
  Vec2 Axes() const;
  bool held() const { return held_; }

  // A deflection (length at most 1) as the stick reports it: 0 inside the dead zone, else
  // itself, or the nearest of the eight directions.
  static Vec2 Shape(Vec2 deflection, float dead_zone, bool eight_directions);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event, bool over_self) override;
  void OnPointerCancel() override;
  bool HandlesDrag() const override { return true; }

 private:
  // The thumb's offset for a pointer at `canvas_position`, up positive, length at most 1.
  Vec2 Deflection(Vec2 canvas_position) const;
  float Radius() const;
  void Release();

  ComponentRef<UiRect> background_;
  ComponentRef<UiRect> handle_;
  bool held_ = false;
  PointerId pointer_ = kMousePointer;
  Vec2 centre_{};  // in this object's units
  SubscriptionId stick_ = 0;
};

}  // namespace engine
