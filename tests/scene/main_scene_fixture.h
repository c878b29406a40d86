#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
#include "platform/store/in_memory_store.h"
#include "scene/main_scene.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"
#include "support/global_state.h"

namespace dotori::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// The real main scene, built headless over a fresh in-memory store, a silent audio device that
// remembers what it played, and device services that only record their requests.
class MainSceneTest : public ::testing::Test {
 protected:
  test_support::FreshGlobalState fresh_state_;  // first: reset before and after everything else

  MainSceneTest() {
    audio_ = std::make_shared<engine::NullAudioDevice>();
    engine::AudioDevice::Install(audio_);
    services_ = std::make_shared<engine::NullDeviceServices>(build_config::OutboundLinks());
    engine::DeviceServices::Install(services_);
    auto store = std::make_unique<engine::InMemoryStore>();
    store_ = store.get();
    SaveStorage::Install(std::move(store));
    SaveProblem::Clear();
    RegisterMainScene();
  }
  ~MainSceneTest() override {
    scene_.reset();
    SaveProblem::Clear();
    SaveStorage::Close();
    engine::AudioDevice::Install(nullptr);
    engine::DeviceServices::Install(nullptr);
  }

  // The store as a returning player left it, before the scene loads.
  engine::InMemoryStore& store() { return *store_; }

  void Load() {
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>();
    first_frame_pending_ = true;
    ASSERT_TRUE(scene_->Load(kMainScene));
  }
  engine::Scene& scene() { return *scene_; }
  // A fresh store is a first launch, whose tutorial stops the game; a test of something else puts
  // it away as the player would.
  static void CloseFirstLaunchTutorial() {
    if (PopupUiManager::instance) PopupUiManager::instance->CloseTutorial();
  }
  // The first frame after a load puts the first launch's tutorial away without a sound, unless a
  // test of the tutorial keeps it.
  bool keep_first_launch_tutorial = false;

  void Frame() {
    scene_->Tick(kFrame);
    engine::Input::BeginFrame();
    if (first_frame_pending_) {
      first_frame_pending_ = false;
      engine::GameObject* tutorial = PopupUiManager::instance ? PopupUiManager::instance->tutorial_popup.Get() : nullptr;
      if (tutorial != nullptr && !keep_first_launch_tutorial) tutorial->SetActive(false);
    }
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until `seconds` of game time have passed.
  void RunFor(float seconds) {
    if (engine::Time::TimeScale() == 0.0f) {
      ADD_FAILURE() << "the game is paused (the tutorial is open): no game time passes";
      return;
    }
    const double end = engine::Time::ScaledTime() + static_cast<double>(seconds) - 1e-6;
    while (engine::Time::ScaledTime() < end) Frame();
  }

  engine::GameObject& Object(std::string_view path) {
    engine::GameObject* object = scene_->Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr) throw std::runtime_error("no object " + std::string(path));
    return *object;
  }
  bool Shown(std::string_view path) { return Object(path).activeInHierarchy(); }

  engine::NullAudioDevice& audio() { return *audio_; }
  // How many times an effect clip was started since the plays were last cleared.
  int PlayCount(std::string_view clip) const {
    int count = 0;
    for (const auto& play : audio_->plays()) count += play.clip.name == clip ? 1 : 0;
    return count;
  }
  engine::NullDeviceServices& services() { return *services_; }

 private:
  std::shared_ptr<engine::NullAudioDevice> audio_;
  std::shared_ptr<engine::NullDeviceServices> services_;
  engine::InMemoryStore* store_ = nullptr;
  bool first_frame_pending_ = false;
  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace dotori::testing
