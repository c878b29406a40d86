/*
 * Keeps a value between two ends and shows it through the anchors of a fill and a handle. Presses
 * and drags become a fraction of the width in FollowPointer and go on through SetValue to Set,
 * which clamps, stores, updates the picture and only then calls the listeners.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace engine {

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  const float span = max_value - min_value;
  // Equal ends read as 0 instead of dividing by zero. Reversed ends work too: from 10 to 0, the
  // value 7.5 gives -2.5 / -10 = 0.25.
  return span != 0.0f ? std::clamp((value_ - min_value) / span, 0.0f, 1.0f) : 0.0f;
}

void Slider::Set(float value, bool notify) {
  // std::clamp needs its bounds in order, and min_value may be the larger end.
  const float lo = std::min(min_value, max_value);
  const float hi = std::max(min_value, max_value);
  const float v = std::isnan(value) ? lo : std::clamp(value, lo, hi);
  const bool changed = v != value_;
  value_ = v;
  ShowValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

bool Slider::OnPointerDown(const PointerEvent& event) {
  // A press on a disabled slider is still taken, but enabling it before the release starts no
  // drag.
  dragging_ = interactable;
  if (dragging_) FollowPointer(event.position);
  return true;
}

void Slider::OnPointerDrag(const PointerEvent& event) {
  if (dragging_ && interactable) FollowPointer(event.position);
}

void Slider::FollowPointer(Vec2 canvas_position) {
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  if (rect == nullptr) return;
  const UiPlacement p = rect->Placement();
  if (p.size.x <= 0.0f) return;
  const float t = std::clamp(p.ToLocal(canvas_position).x / p.size.x, 0.0f, 1.0f);
  SetValue(min_value + (max_value - min_value) * t);
}

void Slider::ShowValue() {
  const float t = NormalizedValue();
  if (UiRect* fill = fill_.Get()) {
    fill->anchor_min = {0.0f, fill->anchor_min.get().y};
    fill->anchor_max = {t, fill->anchor_max.get().y};
  }
  if (UiRect* handle = handle_.Get()) {
    handle->anchor_min = {t, handle->anchor_min.get().y};
    handle->anchor_max = {t, handle->anchor_max.get().y};
  }
}

}  // namespace engine
