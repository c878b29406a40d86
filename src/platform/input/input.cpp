/*
 * Turns the raw up and down reports of a backend into state that lasts and edges that live for one
 * frame. Each setter compares the report with the stored state and raises an edge only on a
 * change; the getters just read the result. BeginFrame wipes the edges, so it must run before the
 * frame's setters, and game code reads after them. All of it shares the single InputState behind
 * State().
 */
#include "platform/input/input.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
constexpr std::size_t kPad = static_cast<std::size_t>(PadButton::Count);

struct InputState {
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  PointerState pointer;
  std::vector<PointerState> touches;
  Vec2 pad_axes{};
  std::array<bool, kPad> pad_held{};
  std::array<bool, kPad> pad_down{};
  bool pad_connected = false;
  std::string typed;
  std::string composing;
};

InputState& State() {
  static InputState state;
  return state;
}

// Indexed by the enum's value, so the order must match Key exactly; ParseKey turns a position back
// into a Key the same way.
constexpr std::array<std::string_view, kKeys> kKeyNames = {
    "Left", "Right", "Up", "Down", "Space", "A", "D", "S", "W", "1", "2", "3", "Escape", "Enter", "Backspace",
    "Tab", "F11"};

std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

// Press and release edges of one pointer, the mouse's and a finger's alike.
void SetDown(PointerState& p, bool down, Vec2 canvas_position) {
  // A release moves position but leaves press_position, so the two still span the whole drag.
  p.position = canvas_position;
  if (down && !p.down) {
    p.pressed = true;
    p.press_position = canvas_position;
  }
  if (!down && p.down) p.released = true;
  // Stored last, since both edge tests above compare with the previous state.
  p.down = down;
}

// The result points into the touches vector, so adding or erasing a finger invalidates it.
PointerState* Touch(PointerId id) {
  for (PointerState& t : State().touches) {
    if (t.id == id) return &t;
  }
  return nullptr;
}
std::size_t Index(PadButton b) { return static_cast<std::size_t>(b); }

// Relies on the four directions standing last in PadButton, just before Count.
bool IsDirection(PadButton b) { return Index(b) >= Index(PadButton::Left) && Index(b) < kPad; }

// A direction goes down past half way and comes up again under a third, so a stick resting near
// the threshold does not chatter.
constexpr float kDirectionPress = 0.5f;
constexpr float kDirectionRelease = 0.35f;

void SetPadHeld(InputState& s, PadButton b, bool down) {
  if (down && !s.pad_held[Index(b)]) s.pad_down[Index(b)] = true;
  s.pad_held[Index(b)] = down;
}

// Between the two thresholds the button keeps its state: a travel of 0.4 holds a direction already
// down but does not press one that is up.
void FollowAxis(InputState& s, PadButton b, float travel) {
  const bool held = s.pad_held[Index(b)];
  SetPadHeld(s, b, held ? travel > kDirectionRelease : travel >= kDirectionPress);
}

}  // namespace

std::string_view KeyName(Key key) { return Index(key) < kKeys ? kKeyNames[Index(key)] : "?"; }

// The match is exact, case included, and out is left untouched when nothing matches.
bool ParseKey(std::string_view name, Key& out) {
  for (std::size_t i = 0; i < kKeys; ++i) {
    if (kKeyNames[i] == name) {
      out = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

bool Input::GetKey(Key key) { return State().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return State().down[Index(key)]; }
bool Input::GetKeyUp(Key key) { return State().up[Index(key)]; }
const PointerState& Input::Pointer() { return State().pointer; }
const std::vector<PointerState>& Input::Touches() { return State().touches; }

const PointerState* Input::FindPointer(PointerId id) {
  if (id == kMousePointer) return &State().pointer;
  return Touch(id);
}
Vec2 Input::PadAxes() { return State().pad_axes; }
bool Input::PadButtonHeld(PadButton b) { return State().pad_held[Index(b)]; }
bool Input::PadButtonDown(PadButton b) { return State().pad_down[Index(b)]; }
bool Input::PadConnected() { return State().pad_connected; }
const std::string& Input::TextTyped() { return State().typed; }
const std::string& Input::TextComposing() { return State().composing; }

void Input::BeginFrame() {
  InputState& s = State();
  // Only edges are cleared. held, pad_held and composing carry over, because a backend reports
  // changes and not the state of every frame.
  s.down.fill(false);
  s.up.fill(false);
  s.pad_down.fill(false);
  s.pointer.pressed = false;
  s.pointer.released = false;
  s.pointer.wheel = 0.0f;
  // A finger lifted last frame was reported once; it is gone now.
  std::erase_if(s.touches, [](const PointerState& t) { return !t.down; });
  for (PointerState& t : s.touches) {
    t.pressed = false;
    t.released = false;
  }
  s.typed.clear();
}

void Input::SetKey(Key key, bool down) {
  InputState& s = State();
  const std::size_t i = Index(key);
  // A repeated down while the key is held raises no new edge. A tap that goes down and up within
  // one frame leaves both edges set and held false, so a reader of GetKey alone misses it.
  if (down && !s.held[i]) s.down[i] = true;
  if (!down && s.held[i]) s.up[i] = true;
  s.held[i] = down;
}

void Input::SetPointerDown(bool down, Vec2 canvas_position) { SetDown(State().pointer, down, canvas_position); }

void Input::SetTouchDown(PointerId id, bool down, Vec2 canvas_position) {
  // The mouse's id is refused because FindPointer would answer it with the mouse, never with this
  // finger.
  if (id == kMousePointer) return;
  PointerState* t = Touch(id);
  if (t == nullptr) {
    // A lift of an unknown finger is dropped, which also covers the later lift of a finger ignored
    // for being over the limit. A lifted finger keeps its place until the next BeginFrame.
    if (!down || State().touches.size() >= kMaxTouches) return;
    PointerState fresh;
    fresh.id = id;
    State().touches.push_back(fresh);
    t = &State().touches.back();
  }
  SetDown(*t, down, canvas_position);
}

void Input::SetTouchPosition(PointerId id, Vec2 canvas_position) {
  if (PointerState* t = Touch(id); t != nullptr && id != kMousePointer) t->position = canvas_position;
}

void Input::SetPointerPosition(Vec2 canvas_position) { State().pointer.position = canvas_position; }
void Input::AddWheel(float amount) { State().pointer.wheel += amount; }

void Input::SetPadAxes(Vec2 axes) {
  InputState& s = State();
  s.pad_axes = {std::clamp(axes.x, -1.0f, 1.0f), std::clamp(axes.y, -1.0f, 1.0f)};
  // Each axis drives two opposite buttons: x = -0.6 gives Left a travel of 0.6, which presses it,
  // and Right -0.6, which lets it go.
  FollowAxis(s, PadButton::Left, -s.pad_axes.x);
  FollowAxis(s, PadButton::Right, s.pad_axes.x);
  FollowAxis(s, PadButton::Up, s.pad_axes.y);
  FollowAxis(s, PadButton::Down, -s.pad_axes.y);
}

void Input::SetPadButton(PadButton b, bool down) {
  // The range test comes first, so Count or beyond never indexes the arrays.
  if (Index(b) >= kPad || IsDirection(b)) return;
  SetPadHeld(State(), b, down);
}

void Input::SetPadConnected(bool connected) { State().pad_connected = connected; }
// Text adds up over the frame's events until BeginFrame clears it, while a composition is replaced
// whole and stays until the next one is set.
void Input::AddText(std::string_view utf8) { State().typed.append(utf8); }
void Input::SetComposition(std::string_view utf8) { State().composing = std::string(utf8); }
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
