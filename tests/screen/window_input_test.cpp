// The main scene in a real SDL window under a virtual display, fed through SDL's own event queue:
// fingers and keys are pushed as SDL events and read by the game's input pump, as on a device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "field/field_layout.h"
#include "field/field_names.h"
#include "field/player_controller.h"
#include "persistence/save_problem.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/device_services.h"
#include "platform/input/input.h"
#include "platform/input/null_device_services.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/render/animator.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_input_pump.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/store/in_memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "scene/main_scene.h"
#include "scene/main_scene_paths.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"
#include "support/drawn_window.h"

namespace dotori {
namespace {

namespace fs = std::filesystem;
namespace layout = field_layout;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    engine::Time::ResetForTests();
    engine::Input::Reset();
    std::string error;
    ASSERT_TRUE(test_support::OpenDrawnWindow(kWidth, kHeight, DOTORI_ASSET_DIR, window_, device_, error)) << error;
    engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>());
    services_ = std::make_shared<engine::NullDeviceServices>(build_config::OutboundLinks());
    engine::DeviceServices::Install(services_);
    pump_ = std::make_unique<engine::SdlInputPump>();
    pump_->SetWindowGeometry(kWidth, kHeight, device_->OutputWidth(), device_->OutputHeight());
    SaveStorage::Install(std::make_unique<engine::InMemoryStore>());
    SaveProblem::Clear();
    RegisterMainScene();
    scene_ = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene_->Load(kMainScene));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    scene_.reset();
    pump_.reset();
    SaveProblem::Clear();
    SaveStorage::Close();
    engine::AudioDevice::Install(nullptr);
    engine::DeviceServices::Install(nullptr);
    engine::Graphics::Uninstall();
    device_.reset();
    window_.reset();
    engine::Input::Reset();
  }

  // One frame: the events go through SDL's queue and the pump, then the scene runs.
  void Frame(std::vector<SDL_Event> events = {}) {
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    pump_->Pump();
    scene_->Tick(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  static SDL_Event Key(bool down, SDL_Scancode code) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
  }
  void PressKey(SDL_Scancode code) {
    Frame({Key(true, code)});
    Frame({Key(false, code)});
  }
  // A finger at a canvas point, as SDL reports it: a fraction of the window.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, engine::Vec2 canvas) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = canvas.x / 1920.0f;
    e.tfinger.y = canvas.y / 1080.0f;
    e.tfinger.pressure = 1.0f;
    return e;
  }
  // The mouse events SDL makes of the first finger, which must not count a second time.
  static SDL_Event TouchMouse(bool down, engine::Vec2 canvas) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(canvas.x * kWidth / 1920.0f);
    e.button.y = static_cast<Sint32>(canvas.y * kHeight / 1080.0f);
    return e;
  }

  engine::GameObject& Object(std::string_view path) {
    engine::GameObject* o = scene_->Find(path);
    if (o == nullptr) throw std::runtime_error("no object " + std::string(path));
    return *o;
  }
  bool Shown(std::string_view path) { return Object(path).activeInHierarchy(); }
  engine::Vec2 Centre(std::string_view path) {
    const engine::RectF r = Object(path).GetComponent<engine::UiRect>()->CanvasRect();
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
  }
  PlayerController& Controller() { return *Object(field_names::kPlayer).GetComponent<PlayerController>(); }
  engine::Animator& Anim() {
    return *Object(field_names::kPlayer).FindChild(field_names::kModel)->GetComponent<engine::Animator>();
  }
  void Screenshot(const fs::path& path) {
    auto& renderer = scene_->Service<engine::RenderSystem>();
    device_->BeginFrame(renderer.ClearColor());
    renderer.Draw(*device_);
    ASSERT_TRUE(device_->SaveScreenshot(path.string()));
    device_->EndFrame();
  }
  // Past the first launch's tutorial, which stops the game, and the update gift five seconds of
  // play after it (by then the loading panel is gone too), both closed with Escape.
  void CloseTheFirstLaunchWindows() {
    Seconds(0.5f);
    ASSERT_TRUE(Shown(std::string(paths::kPopups) + "/" + paths::kTutorialPopup));
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown(std::string(paths::kPopups) + "/" + paths::kTutorialPopup));
    Seconds(5.5f);
    ASSERT_TRUE(Shown(std::string(paths::kDialogs) + "/" + paths::kUpdateDialog));
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown(std::string(paths::kDialogs) + "/" + paths::kUpdateDialog));
  }

  std::unique_ptr<engine::SdlWindow> window_;
  std::shared_ptr<engine::SdlRenderDevice> device_;
  std::shared_ptr<engine::NullDeviceServices> services_;
  std::unique_ptr<engine::SdlInputPump> pump_;
  std::unique_ptr<engine::Scene> scene_;
};

TEST_F(WindowInputTest, EscapeClosesTheTopWindowsThenAsksToQuitAndTheAnswerQuits) {
  CloseTheFirstLaunchWindows();
  Frame({Finger(SDL_FINGERDOWN, 1, Centre(std::string(paths::kMenuButtons) + "/" + paths::kInventoryButton))});
  Frame({Finger(SDL_FINGERUP, 1, Centre(std::string(paths::kMenuButtons) + "/" + paths::kInventoryButton))});
  ASSERT_TRUE(Shown(std::string(paths::kPopups) + "/" + paths::kInventoryPopup));
  PressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(Shown(std::string(paths::kPopups) + "/" + paths::kInventoryPopup));

  const std::string question = std::string(paths::kDialogs) + "/" + paths::kQuitDialog;
  EXPECT_FALSE(Shown(question));
  PressKey(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(Shown(question));
  if (const char* shot = std::getenv("DOTORI_QUIT_SHOT")) Screenshot(shot);
  PressKey(SDL_SCANCODE_AC_BACK);  // a phone's back button answers "no"
  EXPECT_FALSE(Shown(question));
  EXPECT_FALSE(services_->QuitRequested());

  PressKey(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(Shown(question));
  const engine::Vec2 quit = Centre(question + "/" + paths::kQuitButton);
  Frame({Finger(SDL_FINGERDOWN, 2, quit), TouchMouse(true, quit)});
  Frame({Finger(SDL_FINGERUP, 2, quit), TouchMouse(false, quit)});
  EXPECT_TRUE(services_->QuitRequested());
}

// A thumb holds the stick down while a second finger taps attack; then, on a platform, a finger
// on the jump button drops the seated character through it: touch alone, as on a phone.
// The inventory used through SDL's key events: the arrows move the selection through the slots
// (drawn with its frame), Enter taps the slot, and the character stays where it stood. The quit
// question starts on its safe answer, so Escape then Enter never quits.
TEST_F(WindowInputTest, TheArrowsAndEnterUseTheInventoryAndTheQuitQuestionStartsOnCancel) {
  CloseTheFirstLaunchWindows();
  const std::string button = std::string(paths::kMenuButtons) + "/" + paths::kInventoryButton;
  Frame({Finger(SDL_FINGERDOWN, 1, Centre(button))});
  Frame({Finger(SDL_FINGERUP, 1, Centre(button))});
  ASSERT_TRUE(Shown(std::string(paths::kPopups) + "/" + paths::kInventoryPopup));
  const float x = Object(field_names::kPlayer).position().x;
  auto focused = [this] {
    engine::Button* b = scene_->Service<engine::UiSystem>().focus().focused();
    return b != nullptr ? b->gameObject().name() : std::string();
  };
  Frame();  // the selection comes to the window opened by the last frame's tap
  EXPECT_EQ(focused(), "0");
  PressKey(SDL_SCANCODE_DOWN);
  EXPECT_EQ(focused(), "6");
  PressKey(SDL_SCANCODE_UP);
  PressKey(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(focused(), "1");
  PressKey(SDL_SCANCODE_LEFT);
  EXPECT_EQ(focused(), "0");  // the first-launch kit's sword
  EXPECT_TRUE(scene_->Service<engine::UiSystem>().focus().frame_shown());
  PressKey(SDL_SCANCODE_RETURN);
  const std::string slot =
      std::string(paths::kPopups) + "/" + paths::kInventoryPopup + "/" + paths::kContent + "/SlotList/Slots/0/Selected";
  EXPECT_TRUE(Shown(slot)) << "Enter did not tap the slot";
  EXPECT_FLOAT_EQ(Object(field_names::kPlayer).position().x, x) << "the arrows walked the character too";
  if (const char* shot = std::getenv("DOTORI_FOCUS_SHOT")) Screenshot(shot);
  PressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(Shown(std::string(paths::kPopups) + "/" + paths::kInventoryPopup));

  PressKey(SDL_SCANCODE_ESCAPE);
  const std::string question = std::string(paths::kDialogs) + "/" + paths::kQuitDialog;
  ASSERT_TRUE(Shown(question));
  PressKey(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Shown(question));
  EXPECT_FALSE(services_->QuitRequested());
}

TEST_F(WindowInputTest, TwoFingersAtOnceAndSittingAndDroppingThroughWithTheStick) {
  CloseTheFirstLaunchWindows();
  Seconds(PlayerController::SKILL_TERM);
  const std::string controls = std::string(paths::kHud) + "/" + field_names::kPlayerControls;
  const engine::Vec2 thumb{400.0f, 800.0f};
  Frame({Finger(SDL_FINGERDOWN, 7, thumb), TouchMouse(true, thumb)});
  Frame({Finger(SDL_FINGERMOTION, 7, thumb + engine::Vec2{30.0f, 100.0f})});
  Frames(2);
  EXPECT_TRUE(Controller().is_sit);

  const engine::Vec2 attack = Centre(controls + "/" + field_names::kAttackButton);
  Frame({Finger(SDL_FINGERDOWN, 8, attack)});
  Frame({Finger(SDL_FINGERUP, 8, attack)});
  Frames(1);
  EXPECT_EQ(Anim().CurrentStateName(), "Attack");
  Seconds(1.5f);
  EXPECT_TRUE(Controller().is_sit);  // the thumb still holds the stick down

  engine::GameObject& player = Object(field_names::kPlayer);
  player.SetPosition({0.0f, layout::kPlatforms[0].top + layout::kStandingOffset + 0.05f});
  Seconds(0.5f);
  ASSERT_TRUE(Controller().is_ground);
  ASSERT_FALSE(Controller().is_downjump_groundcheck);
  ASSERT_TRUE(Controller().is_sit);
  const engine::Vec2 jump = Centre(controls + "/" + field_names::kJumpButton);
  Frame({Finger(SDL_FINGERDOWN, 9, jump)});
  Frame({Finger(SDL_FINGERUP, 9, jump)});
  EXPECT_FALSE(player.GetComponent<engine::CapsuleCollider2D>()->enabled());
  Frame({Finger(SDL_FINGERUP, 7, thumb), TouchMouse(false, thumb)});
  Seconds(1.0f);
  EXPECT_NEAR(player.position().y, layout::kFloorTop + layout::kStandingOffset, 0.05f);
  EXPECT_FALSE(Controller().is_sit);
}

}  // namespace
}  // namespace dotori
