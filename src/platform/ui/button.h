#pragma once

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/ui/callback_list.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_widget.h"

namespace engine {

// A press inside and a release over the button is one click, whatever the pointer did between.
// A tap of a finger is one click too: the backend reports a touch and the mouse event it makes
// as one pointer. While pressed, the button's image (its own by default) takes the pressed tint.
class Button : public UiWidget {
 public:
  CallbackList<> onClick;

  Color normal_tint = Color::White();
  Color pressed_tint{200, 200, 200, 255};
  Color disabled_tint{200, 200, 200, 128};
  // Whether the keyboard's and the pad's selection may land on it (see UiFocus).
  bool focusable = true;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool pressed() const { return pressed_; }

  // The image that shows the tint; the button's own image unless set.
  void SetTargetGraphic(Image& image);

  void Awake() override;
  void OnDisable() override;
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event, bool over_self) override;
  void OnPointerCancel() override;

 private:
  void ApplyTint();

  bool interactable_ = true;
  bool pressed_ = false;
  ComponentRef<Image> target_;
};

}  // namespace engine
