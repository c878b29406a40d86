/*
 * Holds a scroll offset and places the content at its negative on the enabled axes. Dragging, the
 * wheel and SetScroll write an unclamped offset; Refresh then limits it to what the content
 * overhangs the viewport by, and Apply moves the content. A drag relies on the start values stored
 * by OnPointerDown.
 */
#include "platform/ui/scroll_list.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

void ScrollList::Awake() {
  if (UiRect* rect = gameObject().GetComponent<UiRect>()) rect->clip_children = true;
}

void ScrollList::SetContent(UiRect& content) {
  content_ = content.RefAs(&content);
  // The layout values set below mark the content's object, and only when they change, so the
  // list's own object is marked here.
  gameObject().MarkLayoutDirty();
  // Scroll 0 shows the content's top-left corner at the viewport's; a content stretched across
  // the viewport's width stays stretched.
  content.pivot = {0.0f, 0.0f};
  const Vec2 anchor_min = content.anchor_min;
  const Vec2 anchor_max = content.anchor_max;
  const bool stretched = anchor_min.x != anchor_max.x;
  content.anchor_min = {stretched ? anchor_min.x : 0.0f, 0.0f};
  content.anchor_max = {stretched ? anchor_max.x : 0.0f, 0.0f};
  Apply();
}

UiRect* ScrollList::content() const {
  if (UiRect* set = content_.Get()) return set;
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i) {
    if (UiRect* r = gameObject().Child(i).GetComponent<UiRect>()) return r;
  }
  return nullptr;
}

Vec2 ScrollList::MaxScrollIn(const UiPlacement& self) const {
  const UiRect* c = content();
  if (c == nullptr) return {};
  const UiPlacement inner = c->PlaceIn(self);
  // The placed size leaves out the content's own scale, so it is multiplied in. Content 450 high
  // at scale 2 covers 900, which in a viewport 600 high leaves 300 to scroll.
  const Vec2 content_size{inner.size.x * c->gameObject().localScale().x, inner.size.y * c->gameObject().localScale().y};
  return {horizontal ? std::max(0.0f, content_size.x - self.size.x) : 0.0f,
          vertical ? std::max(0.0f, content_size.y - self.size.y) : 0.0f};
}

Vec2 ScrollList::MaxScroll() const {
  const UiRect* own = gameObject().GetComponent<UiRect>();
  return own != nullptr ? MaxScrollIn(own->Placement()) : Vec2{};
}

void ScrollList::SetScroll(Vec2 scroll) {
  // Without a UiRect of its own the list keeps this value unclamped and leaves the content where
  // it is.
  scroll_ = scroll;
  const UiRect* own = gameObject().GetComponent<UiRect>();
  if (own != nullptr) {
    Refresh(own->Placement());
  }
}

void ScrollList::Refresh(const UiPlacement& self) {
  const Vec2 max = MaxScrollIn(self);
  scroll_ = {std::clamp(scroll_.x, 0.0f, max.x), std::clamp(scroll_.y, 0.0f, max.y)};
  Apply();
}

void ScrollList::Apply() {
  UiRect* c = content();
  if (c == nullptr) return;
  const Vec2 at = c->anchoredPosition();
  // An axis that does not scroll keeps the position the content already has.
  c->SetAnchoredPosition({horizontal ? -scroll_.x : at.x, vertical ? -scroll_.y : at.y});
}

bool ScrollList::OnPointerDown(const PointerEvent& event) {
  drag_start_pointer_ = event.position;
  // Drags are measured from this pair rather than from the previous event, so clamping at an end
  // does not shift the content relative to the pointer once it comes back.
  drag_start_scroll_ = scroll_;
  return true;
}

void ScrollList::OnPointerDrag(const PointerEvent& event) {
  const UiRect* own = gameObject().GetComponent<UiRect>();
  if (own == nullptr) return;
  const UiPlacement self = own->Placement();
  // Pointer movement is in canvas units and the scroll in the list's own: 30 units at scale 1.5
  // scroll by 20. A zero scale counts as no movement instead of dividing by zero.
  const Vec2 moved{self.scale.x != 0.0f ? (event.position.x - drag_start_pointer_.x) / self.scale.x : 0.0f,
                   self.scale.y != 0.0f ? (event.position.y - drag_start_pointer_.y) / self.scale.y : 0.0f};
  // The content follows the finger: dragging up shows what lies below.
  scroll_ = {drag_start_scroll_.x - moved.x, drag_start_scroll_.y - moved.y};
  Refresh(self);
}

bool ScrollList::OnScroll(float amount) {
  const UiRect* own = gameObject().GetComponent<UiRect>();
  if (own == nullptr) return false;
  // Turning the wheel away from the user goes back toward the start.
  if (vertical) {
    // With both axes enabled the wheel moves only the vertical one.
    scroll_.y -= amount * wheel_step;
  } else if (horizontal) {
    scroll_.x -= amount * wheel_step;
  }
  Refresh(own->Placement());
  return vertical || horizontal;
}

}  // namespace engine
