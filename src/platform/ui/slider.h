#pragma once

#include "platform/core/object_ref.h"
#include "platform/ui/callback_list.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_widget.h"

namespace engine {

// A value between `min_value` and `max_value` chosen along the slider's width, left to right:
// a press puts it under the pointer and dragging follows. Its fill (stretched from the left) and
// its handle, when set, show the value.
class Slider : public UiWidget {
 public:
  CallbackList<float> onValueChanged;

  float min_value = 0.0f;
  float max_value = 1.0f;
  bool interactable = true;

  float value() const { return value_; }
  // Kept between the ends; listeners hear a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the left end, 1 at the right.
  float NormalizedValue() const;

  void SetFill(UiRect& fill) { fill_ = fill.RefAs(&fill); ShowValue(); }
  void SetHandle(UiRect& handle) { handle_ = handle.RefAs(&handle); ShowValue(); }

  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&, bool) override { dragging_ = false; }
  void OnPointerCancel() override { dragging_ = false; }
  bool HandlesDrag() const override { return true; }

 private:
  void Set(float value, bool notify);
  void FollowPointer(Vec2 canvas_position);
  void ShowValue();

  float value_ = 0.0f;
  bool dragging_ = false;
  ComponentRef<UiRect> fill_;
  ComponentRef<UiRect> handle_;
};

}  // namespace engine
