#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Keys the game reads. Backends map their own key codes onto these.
enum class Key : std::uint8_t {
  Left, Right, Up, Down, Space, A, D, S, W, Num1, Num2, Num3, Escape, Enter, Backspace,
  Tab, F11, Count
};

std::string_view KeyName(Key key);
// "Left", "Space", "A", "1" ... as scripts and logs spell them; false when unknown.
bool ParseKey(std::string_view name, Key& out);

// Buttons of a game controller, named as on an Xbox pad; the backend maps SDL's game-controller
// layout onto them. Left, Right, Up and Down are no buttons of their own: they follow the pad's
// axes (the d-pad or the left stick pushed past half way), so a menu can step on them.
enum class PadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  LeftShoulder,
  RightShoulder,
  Start,
  Back,
  Left,
  Right,
  Up,
  Down,
  Count
};

// Tells pointers apart: the mouse is kMousePointer, every finger on a touch screen has its own.
using PointerId = std::int64_t;
inline constexpr PointerId kMousePointer = 0;

// One pointer (the mouse or a finger). Positions are on the 1920x1080 reference canvas.
struct PointerState {
  PointerId id = kMousePointer;
  bool down = false;       // held now
  bool pressed = false;    // went down this frame
  bool released = false;   // went up this frame
  Vec2 position{};         // canvas coordinates, y down, origin top-left
  Vec2 press_position{};
  float wheel = 0.0f;      // scroll this frame, positive away from the user
};

// What the player does this frame: fed by the backend (SDL events or a script) at the start of
// each frame and read by game code and widgets.
class Input {
 public:
  // Game code.
  static bool GetKey(Key key);       // held
  static bool GetKeyDown(Key key);   // pressed this frame
  static bool GetKeyUp(Key key);
  // The mouse (and a script's taps).
  static const PointerState& Pointer();
  // The fingers on a touch screen: each one down now or lifted this frame, oldest first.
  static const std::vector<PointerState>& Touches();
  // The mouse or a finger by id; nullptr once the finger is gone.
  static const PointerState* FindPointer(PointerId id);
  // Controller stick and d-pad, each axis in [-1, 1] (right and up positive).
  static Vec2 PadAxes();
  static bool PadButtonHeld(PadButton b);
  static bool PadButtonDown(PadButton b);
  static bool PadConnected();
  // Text typed this frame (UTF-8, after the input method composed it) and the composition in
  // progress, for text inputs.
  static const std::string& TextTyped();
  static const std::string& TextComposing();

  // Backends.
  static void BeginFrame();  // clears the per-frame edges
  static void SetKey(Key key, bool down);
  static void SetPointerDown(bool down, Vec2 canvas_position);
  static void SetPointerPosition(Vec2 canvas_position);
  // A finger; ids are the backend's, never kMousePointer. Beyond kMaxTouches fingers at once the
  // newest are ignored.
  static constexpr std::size_t kMaxTouches = 10;
  static void SetTouchDown(PointerId id, bool down, Vec2 canvas_position);
  static void SetTouchPosition(PointerId id, Vec2 canvas_position);
  static void AddWheel(float amount);
  // Also presses and lets go the four direction buttons.
  static void SetPadAxes(Vec2 axes);
  // The direction buttons follow the axes alone: setting one here does nothing.
  static void SetPadButton(PadButton b, bool down);
  static void SetPadConnected(bool connected);
  static void AddText(std::string_view utf8);
  static void SetComposition(std::string_view utf8);
  static void Reset();
};

}  // namespace engine
