#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace engine {

// The pointer as a widget sees it: canvas coordinates.
struct PointerEvent {
  Vec2 position{};
  Vec2 press_position{};
  PointerId pointer = kMousePointer;  // which finger, or the mouse
};

// A UI component that reacts to the pointer. The UI system hands a press to the top-most object
// under the pointer and, from there, to the nearest widget up the hierarchy that takes it; that
// widget then follows the pointer until it is released. Each finger is a pointer of its own, so
// several widgets can be held at once; a widget held by one finger is not taken by another.
class UiWidget : public Component {
 public:
  // Answers whether this widget takes the press; when it declines, its parent is asked.
  virtual bool OnPointerDown(const PointerEvent&) { return true; }
  // Every frame while the pointer is held after a press this widget took.
  virtual void OnPointerDrag(const PointerEvent&) {}
  // The pointer was let go; `over_self` when the top-most object under it is this widget's.
  virtual void OnPointerUp(const PointerEvent&, bool /*over_self*/) {}
  // The press was taken over (a scroll list began to drag) or the widget went away.
  virtual void OnPointerCancel() {}
  // A widget that drags itself keeps the press; others give it up to a dragging parent once the
  // pointer moves far enough.
  virtual bool HandlesDrag() const { return false; }
  // Wheel turns over this widget; answers whether it used them.
  virtual bool OnScroll(float /*amount*/) { return false; }
  // Another press went elsewhere.
  virtual void OnFocusLost() {}
};

}  // namespace engine
