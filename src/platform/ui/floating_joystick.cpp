/*
 * Turns one finger's position into a pair of axes, and falls back to the pad when no finger holds
 * the stick. OnPointerDown records the finger and the press point as the centre; Axes then polls
 * that finger itself, while OnPointerDrag only moves the handle. Both go through Deflection, so
 * the handle and the values agree apart from Shape. OnEnable registers the stick with Actions and
 * OnDisable takes it back.
 */
#include "platform/ui/floating_joystick.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/actions.h"
#include "platform/input/input.h"

namespace engine {

void FloatingJoystick::Awake() {
  if (UiRect* bg = background_.Get()) bg->gameObject().SetActive(false);
}

void FloatingJoystick::OnEnable() {
  // Hidden while it was held: the stick shows again only under a new press.
  if (UiRect* bg = background_.Get(); bg != nullptr && !held_) bg->gameObject().SetActive(false);
  // The callback holds a reference instead of `this`, so once the component is gone it reads the
  // pad.
  const ComponentRef<FloatingJoystick> self = RefAs(this);
  stick_ = Actions::SetStick([self] {
    const FloatingJoystick* stick = self.Get();
    return stick != nullptr ? stick->Axes() : Input::PadAxes();
  });
}

void FloatingJoystick::SetBackground(UiRect& background) {
  background_ = background.RefAs(&background);
  // Both anchors on one corner and a centred pivot let SetAnchoredPosition(centre_) put the
  // background's middle under the press.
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
  // The shorter side decides: a 200 by 160 background gives 80 before handle_range is applied.
  const float r = bg != nullptr ? 0.5f * std::min(bg->size_delta.get().x, bg->size_delta.get().y) : 100.0f;
  return r * handle_range;
}

Vec2 FloatingJoystick::Deflection(Vec2 canvas_position) const {
  const UiRect* own = gameObject().GetComponent<UiRect>();
  const float radius = Radius();
  if (own == nullptr || radius <= 0.0f) return {};
  const Vec2 local = own->Placement().ToLocal(canvas_position);
  // Canvas y grows downward and the stick's y upward, hence the minus. With a radius of 80, a
  // thumb 40 right of and 40 above the centre gives (0.5, 0.5). A longer offset is scaled back to
  // length 1, which keeps its angle.
  Vec2 d{(local.x - centre_.x) / radius, -(local.y - centre_.y) / radius};
  const float length = d.Length();
  if (length > 1.0f) d = d * (1.0f / length);
  return {std::clamp(d.x, -1.0f, 1.0f), std::clamp(d.y, -1.0f, 1.0f)};
}

Vec2 FloatingJoystick::Shape(Vec2 deflection, float dead_zone, bool eight_directions) {
  const float length = deflection.Length();
  // Zero is tested by itself because with a dead zone of 0 the second test lets it through, and
  // the sector code would then read it as right.
  if (length == 0.0f || length < dead_zone) return {};
  if (!eight_directions) return deflection;
  // Exact values, so "straight down" compares equal to -1.
  constexpr float kDiagonal = 0.70710678f;
  constexpr std::array<Vec2, 8> kDirections{{{1.0f, 0.0f}, {kDiagonal, kDiagonal}, {0.0f, 1.0f},
                                              {-kDiagonal, kDiagonal}, {-1.0f, 0.0f}, {-kDiagonal, -kDiagonal},
                                              {0.0f, -1.0f}, {kDiagonal, -kDiagonal}}};
  constexpr float kSector = 3.14159265f / 4.0f;
  // Rounds the angle to the nearest multiple of 45 degrees. For (0.1, -0.9) that is about -84
  // degrees, or -1.86 sectors, so -2; the remainder keeps its sign in C++, and adding 8 turns it
  // into index 6, straight down.
  const auto sector = static_cast<long>(std::lround(std::atan2(deflection.y, deflection.x) / kSector));
  return kDirections[static_cast<std::size_t>((sector % 8 + 8) % 8)];
}

Vec2 FloatingJoystick::Axes() const {
  // Read live from the finger: game code asks during its update, before the UI hears the frame.
  if (held_ && isActiveAndEnabled()) {
    const PointerState* finger = Input::FindPointer(pointer_);
    // A finger already lifted or lost falls through to the pad, even before the release event
    // clears held_.
    if (finger != nullptr && finger->down) return Shape(Deflection(finger->position), dead_zone, eight_directions);
  }
  if (!eight_directions) return Input::PadAxes();
  return Shape(Input::PadAxes(), 0.0f, true);
}

bool FloatingJoystick::OnPointerDown(const PointerEvent& event) {
  const UiRect* own = gameObject().GetComponent<UiRect>();
  if (own == nullptr) return false;
  held_ = true;
  pointer_ = event.pointer;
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
  // The handle follows the thumb itself; only the values are shaped.
  const Vec2 d = Deflection(event.position);
  if (UiRect* handle = handle_.Get()) {
    const float radius = Radius();
    // The handle is anchored at the background's centre with y down, so the minus undoes the flip
    // made in Deflection.
    handle->SetAnchoredPosition({d.x * radius, -d.y * radius});
  }
}

void FloatingJoystick::OnPointerUp(const PointerEvent&, bool) { Release(); }
void FloatingJoystick::OnPointerCancel() { Release(); }
// The background and handle stay as they are here; OnEnable hides the one and the next press
// recentres the other.
void FloatingJoystick::OnDisable() {
  held_ = false;
  Actions::ClearStick(stick_);
  stick_ = 0;
}

void FloatingJoystick::Release() {
  held_ = false;
  if (UiRect* bg = background_.Get()) bg->gameObject().SetActive(false);
  if (UiRect* handle = handle_.Get()) handle->SetAnchoredPosition({});
}

}  // namespace engine
