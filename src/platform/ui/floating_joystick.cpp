#include "platform/ui/floating_joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace engine {

void FloatingJoystick::Awake() {
  if (UiRect* bg = background_.Get()) bg->gameObject().SetActive(false);
}

void FloatingJoystick::OnEnable() {
  // Hidden while it was held: the stick shows again only under a new press.
  if (UiRect* bg = background_.Get(); bg != nullptr && !held_) bg->gameObject().SetActive(false);
}

void FloatingJoystick::SetBackground(UiRect& background) {
  background_ = background.RefAs(&background);
  background.anchor_min = {0.0f, 0.0f};
  background.anchor_max = {0.0f, 0.0f};
  background.pivot = {0.5f, 0.5f};
  background.gameObject().SetActive(held_);
}

void FloatingJoystick::SetHandle(UiRect& handle) {
  handle_ = handle.RefAs(&handle);
  handle.anchor_min = {0.5f, 0.5f};
  handle.anchor_max = {0.5f, 0.5f};
  handle.pivot = {0.5f, 0.5f};
  handle.SetAnchoredPosition({});
}

float FloatingJoystick::Radius() const {
  const UiRect* bg = background_.Get();
  const float r = bg != nullptr ? 0.5f * std::min(bg->size_delta.x, bg->size_delta.y) : 100.0f;
  return r * handle_range;
}

Vec2 FloatingJoystick::Deflection(Vec2 canvas_position) const {
  const UiRect* own = gameObject().GetComponent<UiRect>();
  const float radius = Radius();
  if (own == nullptr || radius <= 0.0f) return {};
  const Vec2 local = own->Placement().ToLocal(canvas_position);
  Vec2 d{(local.x - centre_.x) / radius, -(local.y - centre_.y) / radius};
  const float length = d.Length();
  if (length > 1.0f) d = d * (1.0f / length);
  if (length < dead_zone) return {};
  return {std::clamp(d.x, -1.0f, 1.0f), std::clamp(d.y, -1.0f, 1.0f)};
}

Vec2 FloatingJoystick::Axes() const {
  // Read live from the pointer: game code asks during its update, before the UI hears the frame.
  if (held_ && isActiveAndEnabled() && Input::Pointer().down) return Deflection(Input::Pointer().position);
  return Input::PadAxes();
}

bool FloatingJoystick::OnPointerDown(const PointerEvent& event) {
  const UiRect* own = gameObject().GetComponent<UiRect>();
  if (own == nullptr) return false;
  held_ = true;
  centre_ = own->Placement().ToLocal(event.position);
  if (UiRect* bg = background_.Get()) {
    bg->SetAnchoredPosition(centre_);
    bg->gameObject().SetActive(true);
  }
  if (UiRect* handle = handle_.Get()) handle->SetAnchoredPosition({});
  return true;
}

void FloatingJoystick::OnPointerDrag(const PointerEvent& event) {
  if (!held_) return;
  const Vec2 d = Deflection(event.position);
  if (UiRect* handle = handle_.Get()) {
    const float radius = Radius();
    handle->SetAnchoredPosition({d.x * radius, -d.y * radius});
  }
}

void FloatingJoystick::OnPointerUp(const PointerEvent&, bool) { Release(); }
void FloatingJoystick::OnPointerCancel() { Release(); }
void FloatingJoystick::OnDisable() { held_ = false; }

void FloatingJoystick::Release() {
  held_ = false;
  if (UiRect* bg = background_.Get()) bg->gameObject().SetActive(false);
  if (UiRect* handle = handle_.Get()) handle->SetAnchoredPosition({});
}

}  // namespace engine
