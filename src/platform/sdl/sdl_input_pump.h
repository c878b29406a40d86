#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/render/canvas_mapping.h"

namespace engine {

// What the frame loop must act on after the events of a frame.
struct PumpResult {
  bool quit = false;               // window closed or the system ends the app
  bool toggle_fullscreen = false;  // F11 or Alt+Enter
  bool resized = false;            // the window changed size: refresh the drawing and SetWindowGeometry
};

// Turns SDL's events into engine::Input, once per frame.
//
// Keyboard: arrows, Space, A, D, S, W, 1, 2, 3 (also on the keypad), Escape (also a phone's back
// button), Enter (also the keypad's), Backspace, Tab, F11. Key repeats are not presses.
//
// Pointers: the mouse's left button is Input::Pointer(); every finger on a touch screen is a
// pointer of its own (Input::Touches()), so a thumb can hold the stick while another taps a
// button. SDL also reports the first finger as mouse events marked SDL_TOUCH_MOUSEID; those are
// ignored, so a tap counts once. Positions are turned into 1920x1080 canvas points through the
// canvas mapping of the output.
//
// Game controllers (SDL's game-controller layout, named as on an Xbox pad), plugged in or out
// at any time:
//   A, B, X, Y               -> PadButton::A, B, X, Y
//   left shoulder (LB)       -> PadButton::LeftShoulder
//   right shoulder (RB)      -> PadButton::RightShoulder
//   Start                    -> PadButton::Start
//   Back (View, Select)      -> PadButton::Back
//   left stick, d-pad        -> Input::PadAxes (right and up positive); the stick has a round
//                               dead zone, and on each axis the d-pad, when pressed, wins;
//                               the axes also press PadButton::Left, Right, Up and Down.
// With several pads the buttons of all count and the axes come from the one pushed furthest.
class SdlInputPump {
 public:
  // Share of the stick's travel around the centre that reads as rest (worn sticks drift).
  static constexpr float kStickDeadZone = 0.25f;

  SdlInputPump();
  SdlInputPump(const SdlInputPump&) = delete;
  SdlInputPump& operator=(const SdlInputPump&) = delete;
  ~SdlInputPump();

  // The window's size in SDL window units and the drawing output's in pixels (they differ on
  // high-density screens). Until it is called, window units are canvas points.
  void SetWindowGeometry(int window_width, int window_height, int output_width, int output_height);

  // Starts the frame's input: clears last frame's edges, then handles every waiting event.
  PumpResult Pump();
  // One event as Pump handles it.
  void Handle(const SDL_Event& event, PumpResult& result);

  // The canvas point under a window position.
  Vec2 ToCanvas(float window_x, float window_y) const;
  // Stick travel after the dead zone: rest inside it, then rising smoothly from 0 to 1.
  static Vec2 ApplyDeadZone(Vec2 stick);

 private:
  struct ControllerClose {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
  };
  struct Pad {
    std::unique_ptr<SDL_GameController, ControllerClose> controller;  // empty for a pad we did not open
    Vec2 stick{};  // as SDL reports it, y down
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  };

  void HandleKey(const SDL_KeyboardEvent& key, PumpResult& result);
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  void HandleWindow(const SDL_WindowEvent& window, PumpResult& result);
  void AddController(int device_index);
  void RemoveController(SDL_JoystickID id);
  Pad& PadFor(SDL_JoystickID id);
  // Feeds Input with the pads' combined state.
  void PublishPads();
  // Lets go of everything held, when the window loses focus and the releases would be missed.
  void ReleaseAll();

  bool controllers_ = false;
  CanvasMapping mapping_{static_cast<int>(CanvasMapping::kCanvasWidth), static_cast<int>(CanvasMapping::kCanvasHeight)};
  Vec2 output_per_window_{1.0f, 1.0f};
  // Fingers arrive as fractions of the window.
  Vec2 window_size_{CanvasMapping::kCanvasWidth, CanvasMapping::kCanvasHeight};
  // Finger ids are unique only per touch device; the engine's are unique for the run.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, PointerId> fingers_;
  PointerId next_finger_ = kMousePointer;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace engine
