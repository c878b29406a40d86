/*
 * Reads SDL's event queue once a frame and passes keys, pointers, text and game controllers on to
 * Input, while quit, fullscreen and resize requests go back in a PumpResult. Handle sorts events
 * by type and hands the longer cases to helpers. Pointer positions pass through ToCanvas, so
 * SetWindowGeometry must follow a change of window or output size. Fingers and pads are remembered
 * between events in fingers_ and pads_; pad events change the stored state first, and PublishPads
 * then works out one combined pad from it. Losing focus lets go of what is held.
 */
#include "platform/sdl/sdl_input_pump.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace engine {
namespace {

// Scancodes name places on the keyboard, so W, A, S and D stay together on other layouts. Keys
// without an entry give nullopt, and HandleKey ignores them.
std::optional<Key> KeyFor(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_KP_1: return Key::Num1;
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_KP_2: return Key::Num2;
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_KP_3: return Key::Num3;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_F11: return Key::F11;
    default: return std::nullopt;
  }
}

// The d-pad has no entry here, because PublishPads reads it as axes.
std::optional<PadButton> PadButtonFor(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    default: return std::nullopt;
  }
}

// SDL's range is uneven: -32768 / 32767 falls just below -1, and the clamp brings it back.
float AxisValue(std::int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

bool IsEnter(SDL_Scancode code) { return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER; }

}  // namespace

SdlInputPump::SdlInputPump() {
  // Fingers are read as fingers; the mouse events SDL makes of them are dropped, and the mouse
  // makes no fingers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A failure is not fatal: controllers_ stays false, and AddController then does nothing.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    controllers_ = true;
  } else {
    LogOnce("pad-init", std::string("Input: game controllers unavailable (") + SDL_GetError() + ")");
  }
}

SdlInputPump::~SdlInputPump() {
  // Closes the controllers while their subsystem still runs.
  pads_.clear();
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputPump::SetWindowGeometry(int window_width, int window_height, int output_width, int output_height) {
  mapping_ = CanvasMapping(output_width, output_height);
  window_size_ = {static_cast<float>(window_width), static_cast<float>(window_height)};
  // Output pixels per window unit: 2560 over 1280 gives 2. A zero size, which would divide by
  // zero, uses 1.
  output_per_window_ = {
      window_width > 0 ? static_cast<float>(output_width) / static_cast<float>(window_width) : 1.0f,
      window_height > 0 ? static_cast<float>(output_height) / static_cast<float>(window_height) : 1.0f};
}

Vec2 SdlInputPump::ToCanvas(float window_x, float window_y) const {
  return mapping_.ToCanvas({window_x * output_per_window_.x, window_y * output_per_window_.y});
}

Vec2 SdlInputPump::ApplyDeadZone(Vec2 stick) {
  const float length = stick.Length();
  if (length <= kStickDeadZone) return {};
  // Rescaled so that travel starts from 0 at the edge of the dead zone instead of jumping to 0.25:
  // a length of 0.625 gives 0.375 / 0.75 = 0.5. A push into a corner can be longer than 1, and the
  // cap holds it to 1.
  const float travel = std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
  return stick * (travel / length);
}

PumpResult SdlInputPump::Pump() {
  // Must come before the events, or it would clear the presses they just set.
  Input::BeginFrame();
  PumpResult result;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, result);
  return result;
}

void SdlInputPump::Handle(const SDL_Event& event, PumpResult& result) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      result.quit = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event.window, result);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key, result);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        Input::SetPointerDown(event.type == SDL_MOUSEBUTTONDOWN,
                              ToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::SetPointerPosition(ToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::AddWheel(event.wheel.preciseY * flip);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      HandleFinger(event.tfinger);
      break;
    case SDL_TEXTINPUT:
      Input::AddText(event.text.text);
      break;
    case SDL_TEXTEDITING:
      Input::SetComposition(event.edit.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index here, but an instance id in the removal and input events below.
      AddController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemoveController(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      Pad& pad = PadFor(event.caxis.which);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stick.x = AxisValue(event.caxis.value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stick.y = AxisValue(event.caxis.value);
      PublishPads();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Guards the index into the fixed-size button array.
      if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        PadFor(event.cbutton.which).buttons[event.cbutton.button] = event.type == SDL_CONTROLLERBUTTONDOWN;
        PublishPads();
      }
      break;
    default:
      break;
  }
}

void SdlInputPump::HandleKey(const SDL_KeyboardEvent& key, PumpResult& result) {
  const bool down = key.type == SDL_KEYDOWN;
  if (down && key.repeat != 0) return;
  const SDL_Scancode code = key.keysym.scancode;
  if (down && (code == SDL_SCANCODE_F11 || (IsEnter(code) && (key.keysym.mod & KMOD_ALT) != 0))) {
    result.toggle_fullscreen = true;
    // Alt+Enter belongs to the window; a text field must not also read it as Enter.
    if (IsEnter(code)) return;
  }
  // F11 also arrives here, so it both toggles fullscreen and counts as a key.
  if (std::optional<Key> k = KeyFor(code)) Input::SetKey(*k, down);
}

void SdlInputPump::HandleFinger(const SDL_TouchFingerEvent& finger) {
  // SDL gives fingers as fractions: 0.5 across a 1280-wide window is 640 before the canvas
  // mapping.
  const Vec2 at = ToCanvas(finger.x * window_size_.x, finger.y * window_size_.y);
  const auto key = std::make_pair(finger.touchId, finger.fingerId);
  auto found = fingers_.find(key);
  if (finger.type == SDL_FINGERDOWN) {
    // A down for a finger still held (a missed up) starts a new press under a new id.
    if (found != fingers_.end()) Input::SetTouchDown(found->second, false, at);
    // next_finger_ starts at the mouse's id and is raised before use, so a finger does not take
    // that id.
    fingers_[key] = ++next_finger_;
    Input::SetTouchDown(next_finger_, true, at);
    return;
  }
  if (found == fingers_.end()) return;  // began before the window had focus
  if (finger.type == SDL_FINGERMOTION) {
    Input::SetTouchPosition(found->second, at);
  } else {
    // Released before the erase, which makes `found` unusable.
    Input::SetTouchDown(found->second, false, at);
    fingers_.erase(found);
  }
}

void SdlInputPump::HandleWindow(const SDL_WindowEvent& window, PumpResult& result) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      result.quit = true;
      break;
    // This event also comes when the program itself changes the size, as a fullscreen toggle does.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      result.resized = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      ReleaseAll();
      break;
    default:
      break;
  }
}

void SdlInputPump::AddController(int device_index) {
  if (!controllers_) return;
  // Indices shift as devices come and go; the instance id stays with the controller, so it is the
  // key.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // A pad that is already open is not opened twice; an entry that PadFor made without a controller
  // goes on and gets one.
  if (id < 0 || (pads_.count(id) > 0 && pads_[id].controller)) return;
  std::unique_ptr<SDL_GameController, ControllerClose> controller(SDL_GameControllerOpen(device_index));
  if (!controller) {
    LogOnce("pad-open:" + std::to_string(id), std::string("Input: cannot open a game controller: ") + SDL_GetError());
    return;
  }
  pads_[id].controller = std::move(controller);
  PublishPads();
}

void SdlInputPump::RemoveController(SDL_JoystickID id) {
  // Erasing closes the controller and drops its held buttons, which PublishPads then releases
  // unless another pad holds them.
  pads_.erase(id);
  PublishPads();
}

// Creates the entry when the id is new, so events from a pad that was not opened still count.
SdlInputPump::Pad& SdlInputPump::PadFor(SDL_JoystickID id) { return pads_[id]; }

void SdlInputPump::PublishPads() {
  std::array<bool, static_cast<std::size_t>(PadButton::Count)> held{};
  Vec2 axes{};
  for (const auto& entry : pads_) {
    const Pad& pad = entry.second;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      if (!pad.buttons[static_cast<std::size_t>(b)]) continue;
      if (std::optional<PadButton> mapped = PadButtonFor(b)) held[static_cast<std::size_t>(*mapped)] = true;
    }
    const Vec2 stick = ApplyDeadZone(pad.stick);
    const auto pressed = [&pad](SDL_GameControllerButton b) { return pad.buttons[static_cast<std::size_t>(b)]; };
    const float dpad_x = (pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.0f : 0.0f) -
                         (pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.0f : 0.0f);
    const float dpad_y = (pressed(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.0f : 0.0f) -
                         (pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1.0f : 0.0f);
    // SDL counts y downwards, hence the minus. Left and right pressed together cancel to 0, which
    // hands that axis back to the stick.
    const Vec2 pad_axes{dpad_x != 0.0f ? dpad_x : stick.x, dpad_y != 0.0f ? dpad_y : -stick.y};
    // Strictly greater, so on a tie the pad with the lower id keeps the axes.
    if (pad_axes.Length() > axes.Length()) axes = pad_axes;
  }
  // Every button is sent, held or not, so releases get through as well.
  for (std::size_t b = 0; b < held.size(); ++b) Input::SetPadButton(static_cast<PadButton>(b), held[b]);
  Input::SetPadAxes(axes);
  Input::SetPadConnected(!pads_.empty());
}

void SdlInputPump::ReleaseAll() {
  for (std::size_t k = 0; k < static_cast<std::size_t>(Key::Count); ++k) {
    if (Input::GetKey(static_cast<Key>(k))) Input::SetKey(static_cast<Key>(k), false);
  }
  if (Input::Pointer().down) Input::SetPointerDown(false, Input::Pointer().position);
  for (const auto& [key, id] : fingers_) {
    if (const PointerState* p = Input::FindPointer(id)) Input::SetTouchDown(id, false, p->position);
  }
  // Later motion or up events for these fingers find no entry and are ignored until a new down.
  fingers_.clear();
  // The controllers stay open and the pads connected; a button still held counts again only after
  // a new down event.
  for (auto& [id, pad] : pads_) {
    pad.stick = {};
    pad.buttons.fill(false);
  }
  PublishPads();
}

}  // namespace engine
