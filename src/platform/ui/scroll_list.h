#pragma once

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/ui/layout_value.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_widget.h"

namespace engine {

// A viewport over a larger content rectangle (the content folder slots are made in). Only what
// lies inside the viewport is drawn or can be tapped. Dragging or the wheel scrolls, never past
// either end of the content; a content smaller than the viewport does not move.
// The content is anchored to the viewport's top-left; its local position is minus the scroll.
class ScrollList : public UiWidget {
 public:
  LayoutValue<bool> vertical{*this, true};
  LayoutValue<bool> horizontal{*this, false};
  float wheel_step = 80.0f;  // canvas units per wheel notch

  // The content rectangle, a child of this object. When none is set, the first child with a
  // UiRect is taken.
  void SetContent(UiRect& content);
  UiRect* content() const;

  // How far the content is scrolled, from its start (top-left), in this object's units.
  Vec2 scroll() const { return scroll_; }
  void SetScroll(Vec2 scroll);
  void ScrollToStart() { SetScroll({}); }
  // The farthest the content can be scrolled.
  Vec2 MaxScroll() const;

  // Clamps the scroll to the content's current size and moves the content: the UI system calls
  // it after laying out the frame, so slots added or removed are taken into account.
  void Refresh(const UiPlacement& self);

  void Awake() override;
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  bool HandlesDrag() const override { return true; }
  bool OnScroll(float amount) override;

 private:
  Vec2 MaxScrollIn(const UiPlacement& self) const;
  void Apply();

  ComponentRef<UiRect> content_;
  Vec2 scroll_{};
  Vec2 drag_start_pointer_{};
  Vec2 drag_start_scroll_{};
};

}  // namespace engine
