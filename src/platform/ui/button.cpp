/*
 * Pointer events set pressed_, SetInteractable sets interactable_, and ApplyTint derives the
 * image's tint from the two after each change.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"

namespace engine {

void Button::Awake() {
  if (!target_) {
    if (Image* own = gameObject().GetComponent<Image>()) target_ = own->RefAs(own);
  }
  ApplyTint();
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) pressed_ = false;
  ApplyTint();
}

void Button::SetTargetGraphic(Image& image) {
  // White leaves the old image's own colour unchanged, so it does not keep this button's last
  // tint.
  if (Image* old = target_.Get()) old->SetStateTint(Color::White());
  target_ = image.RefAs(&image);
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

bool Button::OnPointerDown(const PointerEvent&) {
  // A button that cannot be used still takes the press, so nothing behind it gets it.
  pressed_ = interactable_;
  ApplyTint();
  return true;
}

void Button::OnPointerUp(const PointerEvent&, bool over_self) {
  const bool click = pressed_ && over_self && interactable_;
  pressed_ = false;
  ApplyTint();
  // Runs last because a listener may remove the widget; no member is read after it. The press was
  // cleared above, so listeners see the button released.
  if (click) onClick.Invoke();
}

void Button::OnPointerCancel() {
  pressed_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  Image* image = target_.Get();
  if (image == nullptr) return;
  image->SetStateTint(!interactable_ ? disabled_tint : (pressed_ ? pressed_tint : normal_tint));
}

}  // namespace engine
