/*
 * Feeds hand-made SDL events to SdlInputPump and reads the outcome from the global Input state, or
 * from PumpResult for quit, resize and fullscreen requests. The builders fill in single events,
 * and the fixture delivers them either straight to Handle or through SDL's queue and Pump. Most
 * tests run several frames in a row, because a press or release edge lasts one frame while a held
 * state carries over. Positions are expected in a 1920x1080 canvas, whatever the window's size.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/actions.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_input_pump.h"

namespace engine {
namespace {

SDL_Event KeyEvent(bool down, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  e.key.keysym.mod = mod;
  return e;
}

// Passing SDL_TOUCH_MOUSEID as which makes the event the mouse echo of a touch instead of a real
// mouse.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.type = e.type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels. The fixed touch
// and finger ids make successive events belong to one finger; FingerOf swaps in another id.
SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 0;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1.0f;
  return e;
}

// The whole-number field drops the fraction, so 1.5 is 1 there and 1.5 only in preciseY. The wheel
// test's sum therefore comes out right only if the precise field is read.
SDL_Event Wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  return e;
}

// Typed and composing text sit in different members of the event union, so the type picks the one
// to fill. Copying one byte less than the buffer into a zeroed event keeps the terminator; a
// longer text would be cut.
SDL_Event Text(Uint32 type, const char* utf8) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTINPUT) {
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  } else {
    std::strncpy(e.edit.text, utf8, sizeof(e.edit.text) - 1);
  }
  return e;
}

// The value covers the full Sint16 range, and a positive Y means the stick is pulled towards the
// player. The pad id need not belong to a device that is really open.
SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event Button(bool down, SDL_JoystickID pad, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

class SdlInputPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Input::Reset();
    pump_ = std::make_unique<SdlInputPump>();
    // Events queued while SDL and the pump were starting are thrown away, so the first frame holds
    // just what the test sends.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The pump goes before the SDL subsystem it was created under is shut down.
    pump_.reset();
    Input::Reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // One frame whose events are handed straight to the pump.
  PumpResult Frame(const std::vector<SDL_Event>& events) {
    // Handle takes single events and starts no frame, so the frame is opened here to end the
    // previous one's edges. Calling Handle without it would leave an old press looking new.
    Input::BeginFrame();
    PumpResult result;
    for (const SDL_Event& e : events) pump_->Handle(e, result);
    return result;
  }
  // One frame whose events go through SDL's own queue.
  PumpResult QueuedFrame(std::vector<SDL_Event> events) {
    // SDL_PushEvent copies the event and returns 1 when it was queued; 0 means an event filter
    // dropped it, and a negative value is an error.
    for (SDL_Event& e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    // Pump opens the frame itself, so BeginFrame is not called here. An empty list still ends the
    // last frame's edges.
    return pump_->Pump();
  }

  std::unique_ptr<SdlInputPump> pump_;
};

// The second event carries SDL's repeat mark: the key stays held, but no new press is reported.
// The release edge is gone a frame later.
TEST_F(SdlInputPumpTest, KeysGoDownAndUpOnceAndRepeatsAreNotPresses) {
  QueuedFrame({KeyEvent(true, SDL_SCANCODE_SPACE)});
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));

  QueuedFrame({KeyEvent(true, SDL_SCANCODE_SPACE, KMOD_NONE, 1)});
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));

  QueuedFrame({KeyEvent(false, SDL_SCANCODE_SPACE)});
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));

  QueuedFrame({});
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(SdlInputPumpTest, TheGamesKeysAreMapped) {
  const std::vector<std::pair<SDL_Scancode, Key>> cases = {
      {SDL_SCANCODE_LEFT, Key::Left},       {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_DOWN, Key::Down},       {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_A, Key::A},
      {SDL_SCANCODE_D, Key::D},             {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_W, Key::W},
      {SDL_SCANCODE_1, Key::Num1},          {SDL_SCANCODE_KP_2, Key::Num2},     {SDL_SCANCODE_3, Key::Num3},
      {SDL_SCANCODE_ESCAPE, Key::Escape},   {SDL_SCANCODE_AC_BACK, Key::Escape}, {SDL_SCANCODE_RETURN, Key::Enter},
      {SDL_SCANCODE_KP_ENTER, Key::Enter},  {SDL_SCANCODE_BACKSPACE, Key::Backspace},
      {SDL_SCANCODE_TAB, Key::Tab},         {SDL_SCANCODE_F11, Key::F11},
  };
  for (const auto& [code, key] : cases) {
    // Without the reset, keys from earlier cases would still be down, and a second scancode for
    // the same key, such as keypad Enter after Return, could not show a fresh press.
    Input::Reset();
    Frame({KeyEvent(true, code)});
    EXPECT_TRUE(Input::GetKeyDown(key)) << SDL_GetScancodeName(code);
  }
  Input::Reset();
  // Q has no key of its own in the game, so the whole key range is scanned to see that it does not
  // land on another one.
  Frame({KeyEvent(true, SDL_SCANCODE_Q)});
  for (std::size_t k = 0; k < static_cast<std::size_t>(Key::Count); ++k) {
    EXPECT_FALSE(Input::GetKey(static_cast<Key>(k))) << KeyName(static_cast<Key>(k));
  }
}

// Only the key going down asks for fullscreen, so one press toggles once. With Alt held, both the
// press and the release of Enter are kept from Input, so no half of the pair reaches a menu.
TEST_F(SdlInputPumpTest, F11AndAltEnterAskForFullscreenAndAltEnterIsNotAnEnter) {
  EXPECT_TRUE(Frame({KeyEvent(true, SDL_SCANCODE_F11)}).toggle_fullscreen);
  EXPECT_FALSE(Frame({KeyEvent(false, SDL_SCANCODE_F11)}).toggle_fullscreen);

  EXPECT_TRUE(Frame({KeyEvent(true, SDL_SCANCODE_RETURN, KMOD_LALT)}).toggle_fullscreen);
  EXPECT_FALSE(Input::GetKeyDown(Key::Enter));
  Frame({KeyEvent(false, SDL_SCANCODE_RETURN, KMOD_LALT)});
  EXPECT_FALSE(Input::GetKeyUp(Key::Enter));

  const PumpResult plain = Frame({KeyEvent(true, SDL_SCANCODE_RETURN)});
  EXPECT_FALSE(plain.toggle_fullscreen);
  EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
}

TEST_F(SdlInputPumpTest, ClosingTheWindowAsksToQuitAndAResizeIsReported) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(QueuedFrame({quit}).quit);
  EXPECT_TRUE(Frame({WindowEvent(SDL_WINDOWEVENT_CLOSE)}).quit);
  const PumpResult resized = Frame({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)});
  EXPECT_TRUE(resized.resized);
  EXPECT_FALSE(resized.quit);
}

// Once focus is lost the real key-up may never arrive. The pump lets go by itself and reports a
// release edge, so code waiting for the key to come up still hears it.
TEST_F(SdlInputPumpTest, LosingFocusLetsGoOfHeldKeysAndThePointer) {
  Frame({KeyEvent(true, SDL_SCANCODE_RIGHT), MouseButton(true, 100, 100)});
  Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(Input::GetKey(Key::Right));
  EXPECT_TRUE(Input::GetKeyUp(Key::Right));
  EXPECT_FALSE(Input::Pointer().down);
}

// SDL reports a touch twice: as a finger and as the mouse marked SDL_TOUCH_MOUSEID. Only the
// finger counts, so a tap is one press and the mouse stays where it was.
TEST_F(SdlInputPumpTest, ATouchCountsOnceAsAFingerAndItsMouseEchoIsIgnored) {
  // The canvas is 1.5 times this window. A finger at 0.25 is at 320,180 in the window and 480,270
  // on the canvas; 0.5 becomes 960,540.
  pump_->SetWindowGeometry(1280, 720, 1280, 720);
  QueuedFrame({Finger(SDL_FINGERDOWN, 0.25f, 0.25f), MouseButton(true, 320, 180, SDL_TOUCH_MOUSEID),
               MouseMotion(330, 190, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(Input::Pointer().down);
  EXPECT_FALSE(Input::Pointer().pressed);
  // The echo events carried 320,180 and 330,190, so a mouse still at the origin shows that neither
  // was used.
  EXPECT_EQ(Input::Pointer().position, (Vec2{}));
  ASSERT_EQ(Input::Touches().size(), 1u);
  const PointerState finger = Input::Touches()[0];
  EXPECT_TRUE(finger.pressed);
  EXPECT_TRUE(finger.down);
  EXPECT_NE(finger.id, kMousePointer);
  EXPECT_FLOAT_EQ(finger.press_position.x, 480.0f);
  EXPECT_FLOAT_EQ(finger.press_position.y, 270.0f);

  QueuedFrame({Finger(SDL_FINGERMOTION, 0.5f, 0.5f)});
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_FALSE(Input::Touches()[0].pressed);
  EXPECT_EQ(Input::Touches()[0].position, (Vec2{960.0f, 540.0f}));

  QueuedFrame({MouseButton(false, 320, 180, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 0.5f, 0.5f)});
  ASSERT_EQ(Input::Touches().size(), 1u);  // lifted this frame: reported once
  EXPECT_TRUE(Input::Touches()[0].released);
  EXPECT_FALSE(Input::Touches()[0].down);
  EXPECT_FALSE(Input::Pointer().released);
  QueuedFrame({});
  EXPECT_TRUE(Input::Touches().empty());
}

SDL_Event FingerOf(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e = Finger(type, x, y);
  e.tfinger.fingerId = id;
  return e;
}

// A thumb on the stick and another finger tapping: two pointers, each with its own edges.
TEST_F(SdlInputPumpTest, TwoFingersAreTwoPointers) {
  // Window and canvas have the same size here, so a fraction converts directly: 0.9 of 1080 is 972
  // and 0.9 of 1920 is 1728.
  pump_->SetWindowGeometry(1920, 1080, 1920, 1080);
  QueuedFrame({FingerOf(SDL_FINGERDOWN, 7, 0.1f, 0.8f)});
  QueuedFrame({FingerOf(SDL_FINGERMOTION, 7, 0.1f, 0.9f), FingerOf(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});
  ASSERT_EQ(Input::Touches().size(), 2u);
  const PointerState thumb = Input::Touches()[0];
  const PointerState tap = Input::Touches()[1];
  EXPECT_NE(thumb.id, tap.id);
  EXPECT_FALSE(thumb.pressed);
  EXPECT_TRUE(thumb.down);
  EXPECT_NEAR(thumb.position.y, 972.0f, 1e-3f);
  EXPECT_TRUE(tap.pressed);
  EXPECT_NEAR(tap.position.x, 1728.0f, 1e-3f);

  QueuedFrame({FingerOf(SDL_FINGERUP, 8, 0.9f, 0.9f)});
  // A lifted finger can still be found during the frame of its release and gives null from the
  // next one on. A holder of the id has that one frame to see the release.
  EXPECT_TRUE(Input::FindPointer(tap.id)->released);
  EXPECT_TRUE(Input::FindPointer(thumb.id)->down);
  QueuedFrame({});
  EXPECT_EQ(Input::FindPointer(tap.id), nullptr);
  ASSERT_NE(Input::FindPointer(thumb.id), nullptr);
  EXPECT_TRUE(Input::FindPointer(thumb.id)->down);

  // The same finger id pressed again is a new pointer; losing focus lets go of every finger.
  QueuedFrame({FingerOf(SDL_FINGERDOWN, 8, 0.5f, 0.5f)});
  EXPECT_EQ(Input::Touches().size(), 2u);
  // SDL reuses finger id 8, but the pointer id is new, so code that kept the old id cannot take
  // the new touch for the old one.
  EXPECT_NE(Input::Touches()[1].id, tap.id);
  Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  // Losing focus ends touches like a lift does: they stay listed for this frame, no longer down,
  // and are gone in the next.
  for (const PointerState& t : Input::Touches()) EXPECT_FALSE(t.down);
  Frame({});
  EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(SdlInputPumpTest, PointerPositionsAreCanvasPoints) {
  struct Case {
    int window_w, window_h, output_w, output_h;
    int x, y;
    Vec2 canvas;
  };
  // The picture is scaled to fit and centred. A 1200-high window leaves 120 spare, so the canvas
  // starts at y = 60; a 2560-wide one leaves 640, so it starts at x = 320. On the high-density
  // screen, 320 window points are 640 output pixels, and at a scale of 2/3 that is 960 on the
  // canvas.
  const std::vector<Case> cases = {
      {1920, 1080, 1920, 1080, 100, 200, {100.0f, 200.0f}},
      {1280, 720, 1280, 720, 640, 360, {960.0f, 540.0f}},
      {640, 360, 1280, 720, 320, 180, {960.0f, 540.0f}},      // a high-density screen
      {1920, 1200, 1920, 1200, 0, 60, {0.0f, 0.0f}},          // bars above and below
      {2560, 1080, 2560, 1080, 320, 1080, {0.0f, 1080.0f}},   // bars left and right
  };
  for (const Case& c : cases) {
    pump_->SetWindowGeometry(c.window_w, c.window_h, c.output_w, c.output_h);
    Frame({MouseMotion(c.x, c.y)});
    EXPECT_FLOAT_EQ(Input::Pointer().position.x, c.canvas.x) << c.window_w << "x" << c.window_h;
    EXPECT_FLOAT_EQ(Input::Pointer().position.y, c.canvas.y) << c.window_w << "x" << c.window_h;
  }
}

TEST_F(SdlInputPumpTest, OnlyTheLeftButtonIsThePointer) {
  SDL_Event right = MouseButton(true, 10, 10);
  right.button.button = SDL_BUTTON_RIGHT;
  Frame({right});
  EXPECT_FALSE(Input::Pointer().pressed);
  Frame({MouseButton(true, 10, 10)});
  EXPECT_TRUE(Input::Pointer().pressed);
}

// Steps within one frame add up, 1.5 + 1.0 = 2.5, and the sum starts again at 0 with each frame. A
// flipped event has its sign turned before it is counted, so 1 becomes -1.
TEST_F(SdlInputPumpTest, TheWheelScrollsAwayFromTheUserWhateverTheSystemsDirection) {
  Frame({Wheel(1.5f), Wheel(1.0f)});
  EXPECT_FLOAT_EQ(Input::Pointer().wheel, 2.5f);
  Frame({Wheel(1.0f, SDL_MOUSEWHEEL_FLIPPED)});
  EXPECT_FLOAT_EQ(Input::Pointer().wheel, -1.0f);
  Frame({});
  EXPECT_FLOAT_EQ(Input::Pointer().wheel, 0.0f);
}

// Within a frame each composing event replaces the one before it, while typed pieces are joined in
// order. Finishing one syllable and starting the next can share a frame, so typed and composing
// text are both filled then. An empty composing event clears the composition.
TEST_F(SdlInputPumpTest, HangulArrivesComposedAndAsTypedText) {
  QueuedFrame({Text(SDL_TEXTEDITING, "ㅎ")});
  EXPECT_EQ(Input::TextComposing(), "ㅎ");
  EXPECT_TRUE(Input::TextTyped().empty());
  QueuedFrame({Text(SDL_TEXTEDITING, "하"), Text(SDL_TEXTEDITING, "한")});
  EXPECT_EQ(Input::TextComposing(), "한");
  QueuedFrame({Text(SDL_TEXTINPUT, "한"), Text(SDL_TEXTEDITING, "ㄱ")});
  EXPECT_EQ(Input::TextTyped(), "한");
  EXPECT_EQ(Input::TextComposing(), "ㄱ");
  QueuedFrame({Text(SDL_TEXTEDITING, ""), Text(SDL_TEXTINPUT, "글"), Text(SDL_TEXTINPUT, "도토리")});
  EXPECT_EQ(Input::TextTyped(), "글도토리");
  EXPECT_TRUE(Input::TextComposing().empty());
  QueuedFrame({});
  EXPECT_TRUE(Input::TextTyped().empty());
}

TEST_F(SdlInputPumpTest, TheStickHasADeadZoneAndUpIsPositive) {
  const SDL_JoystickID pad = 3;
  struct Case {
    Sint16 x, y;
    Vec2 axes;
  };
  // The cases fix the zone's size only roughly: a lean of 5600 on both axes has length 0.242 and
  // must be inside, while 6000 on both has 0.259 and must be outside.
  const float zone = SdlInputPump::kStickDeadZone;
  // The range outside the zone is stretched back to 0 to 1, so there is no jump at its edge. With
  // a zone of 0.25, for example, a half lean would give 0.25 / 0.75, about 0.33.
  const float half = (0.5f - zone) / (1.0f - zone);
  // Just outside the zone on a diagonal: small, and still pointing the way the stick leans.
  const float lean = 6000.0f / 32767.0f * std::sqrt(2.0f);
  // The length is rescaled as a whole and then split evenly over both axes. Rescaling each axis
  // alone would bend the direction and turn the round zone into a square.
  const float diagonal = (lean - zone) / (1.0f - zone) / std::sqrt(2.0f);
  const std::vector<Case> cases = {
      {0, 0, {0.0f, 0.0f}},
      {6000, 0, {0.0f, 0.0f}},            // drift inside the dead zone
      {-5600, 5600, {0.0f, 0.0f}},        // still inside: the zone is round
      {-6000, 6000, {-diagonal, -diagonal}},
      {32767, 0, {1.0f, 0.0f}},
      {-32768, 0, {-1.0f, 0.0f}},
      {0, -32768, {0.0f, 1.0f}},          // pushed away from the player: up
      {0, 32767, {0.0f, -1.0f}},
      {16384, 0, {half, 0.0f}},           // halfway: rises smoothly from the zone's edge
  };
  for (const Case& c : cases) {
    // Both axes are sent each time, because the pump keeps the last value of each and a case would
    // otherwise inherit the one before.
    Frame({Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.x), Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, c.y)});
    EXPECT_NEAR(Input::PadAxes().x, c.axes.x, 1e-4f) << c.x << "," << c.y;
    EXPECT_NEAR(Input::PadAxes().y, c.axes.y, 1e-4f) << c.x << "," << c.y;
  }
  EXPECT_TRUE(Input::PadConnected());
}

// Both axes at full make a vector of length 1.41, which is cut to 1, so each axis reads about
// 0.707. The d-pad then sets x to a full -1 and leaves the stick's y alone. Two d-pad directions
// give -1 on both axes and are not cut to the circle.
TEST_F(SdlInputPumpTest, TheDpadWinsOnTheAxisItPresses) {
  const SDL_JoystickID pad = 3;
  Frame({Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767), Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768)});
  EXPECT_NEAR(Input::PadAxes().x, std::sqrt(0.5f), 1e-4f);  // full lean: on the unit circle
  Frame({Button(true, pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
  EXPECT_FLOAT_EQ(Input::PadAxes().x, -1.0f);
  EXPECT_NEAR(Input::PadAxes().y, std::sqrt(0.5f), 1e-4f);
  Frame({Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0), Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0),
         Button(true, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  EXPECT_FLOAT_EQ(Input::PadAxes().x, -1.0f);
  EXPECT_FLOAT_EQ(Input::PadAxes().y, -1.0f);
  Frame({Button(false, pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT), Button(false, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  EXPECT_FLOAT_EQ(Input::PadAxes().x, 0.0f);
  EXPECT_FLOAT_EQ(Input::PadAxes().y, 0.0f);
}

// The pad's buttons follow the same edge rule as keys: the press shows for one frame, and the hold
// lasts until the release event.
TEST_F(SdlInputPumpTest, FaceAndShoulderButtonsAreThePadsButtons) {
  const SDL_JoystickID pad = 4;
  const std::vector<std::pair<SDL_GameControllerButton, PadButton>> cases = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_X, PadButton::X},
      {SDL_CONTROLLER_BUTTON_B, PadButton::B},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
      {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
  };
  for (const auto& [button, action] : cases) {
    Frame({Button(true, pad, button)});
    EXPECT_TRUE(Input::PadButtonDown(action)) << static_cast<int>(button);
    EXPECT_TRUE(Input::PadButtonHeld(action)) << static_cast<int>(button);
    Frame({});
    EXPECT_FALSE(Input::PadButtonDown(action)) << static_cast<int>(button);
    EXPECT_TRUE(Input::PadButtonHeld(action)) << static_cast<int>(button);
    Frame({Button(false, pad, button)});
    EXPECT_FALSE(Input::PadButtonHeld(action)) << static_cast<int>(button);
  }
}

TEST_F(SdlInputPumpTest, XAndBTogetherAreOneAttackUntilBothAreReleased) {
  const SDL_JoystickID pad = 4;
  // The fixture resets Input but not Actions, so the default bindings, in which X and B both feed
  // Attack, are restored here.
  Actions::Reset();
  Frame({Button(true, pad, SDL_CONTROLLER_BUTTON_X)});
  EXPECT_TRUE(Actions::Pressed(Action::Attack));
  Frame({Button(true, pad, SDL_CONTROLLER_BUTTON_B)});
  EXPECT_TRUE(Actions::Held(Action::Attack));
  // Letting go of X leaves B holding the action; Attack ends with the last of its buttons.
  Frame({Button(false, pad, SDL_CONTROLLER_BUTTON_X)});
  EXPECT_TRUE(Actions::Held(Action::Attack));
  Frame({Button(false, pad, SDL_CONTROLLER_BUTTON_B)});
  EXPECT_FALSE(Actions::Held(Action::Attack));
}

// The d-pad moves the axes, and the axes press the direction buttons. Passing on the state of A in
// a later frame must neither drop Down nor make it a new press.
TEST_F(SdlInputPumpTest, TheDpadPressesTheDirectionButtonsAMenuStepsOn) {
  const SDL_JoystickID pad = 4;
  Frame({Button(true, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  EXPECT_TRUE(Input::PadButtonDown(PadButton::Down));
  Frame({Button(true, pad, SDL_CONTROLLER_BUTTON_A)});  // publishing the buttons keeps it held
  EXPECT_FALSE(Input::PadButtonDown(PadButton::Down));
  EXPECT_TRUE(Input::PadButtonHeld(PadButton::Down));
  Frame({Button(false, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  EXPECT_FALSE(Input::PadButtonHeld(PadButton::Down));
}

TEST_F(SdlInputPumpTest, UnpluggingAPadLetsGoOfItsButtonsAndStick) {
  const SDL_JoystickID pad = 5;
  Frame({Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767), Button(true, pad, SDL_CONTROLLER_BUTTON_A)});
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL puts the pad's instance id here, the same id its axis and button events
  // carry. In the event for an added pad this field is a device index instead.
  removed.cdevice.which = pad;
  Frame({removed});
  EXPECT_FALSE(Input::PadConnected());
  EXPECT_FALSE(Input::PadButtonHeld(PadButton::A));
  EXPECT_FLOAT_EQ(Input::PadAxes().x, 0.0f);
}

// A virtual pad plugged in and out through SDL itself, events and all.
TEST_F(SdlInputPumpTest, APadPluggedInWhileRunningIsOpenedAndRead) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The attach queued an added event; pumping it is what makes the pump open the pad.
  pump_->Pump();
  EXPECT_TRUE(Input::PadConnected());

  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
  // SDL finds a joystick by instance id only while it is open, so a null here means the pump never
  // opened it. The test borrows this handle and does not close it.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
  ASSERT_NE(stick, nullptr) << "the pump did not open the pad";
  // These calls only change the virtual device. SDL turns the change into axis and button events
  // at its next update, so a Pump must follow before Input shows anything.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  pump_->Pump();
  // -32768 lies one step beyond -32767, yet the axis must read exactly -1, not slightly past it.
  EXPECT_FLOAT_EQ(Input::PadAxes().x, -1.0f);
  EXPECT_TRUE(Input::PadButtonDown(PadButton::A));

  // Detaching takes the device index, not the instance id. The pad is unplugged with A and the
  // stick still pressed, so the pump has to clear both without any release event from the test.
  SDL_JoystickDetachVirtual(index);
  pump_->Pump();
  EXPECT_FALSE(Input::PadConnected());
  EXPECT_FALSE(Input::PadButtonHeld(PadButton::A));
  EXPECT_FLOAT_EQ(Input::PadAxes().x, 0.0f);
}

}  // namespace
}  // namespace engine
