#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenes.h"
#include "app/script.h"
#include "app/script_player.h"
#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "persistence/save_inspect.h"
#include "persistence/save_problem.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"
#include "platform/core/time.h"
#include "platform/headless/null_render_device.h"
#include "platform/input/device_services.h"
#include "platform/input/input.h"
#include "platform/input/null_device_services.h"
#include "platform/render/animator.h"
#include "platform/render/graphics.h"
#include "platform/ui/button.h"
#include "scene/main_scene.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"
#include "support/global_state.h"

namespace dotori::scenario {

inline constexpr float kFrame = 1.0f / 60.0f;

inline constexpr const char* kDeathPanel = "Canvas/Popups/DeathPopup";
inline constexpr const char* kReviveClick = "click Canvas/Popups/DeathPopup/Content/ReviveButton\nwait 0.5\n";
inline constexpr const char* kTalismanClick = "click Canvas/Popups/DeathPopup/Content/TalismanButton\nwait 0.5\n";

// The real main scene as `dotori --headless` runs it: the real save database in a data folder of
// this test's own, the generated assets behind a null drawing device, silent audio, a fixed seed
// and input played from scripts, a frame of 1/60 s at a time.
class ScenarioTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 20240601;

  test_support::FreshGlobalState fresh_state_;  // first: reset before and after everything else

  ScenarioTest() {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterized test's name holds a slash.
    std::replace(test.begin(), test.end(), '/', '-');
    std::string pattern = (std::filesystem::temp_directory_path() /
                           ("dotori-scene-" + std::to_string(::getpid()) + "-" + test + "-XXXXXX"))
                              .string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temp folder for " + test);
    data_dir_ = pattern;

    engine::Random::Seed(kSeed);
    const std::filesystem::path assets = DOTORI_ASSET_DIR;
    engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
    audio_ = std::make_shared<engine::NullAudioDevice>(assets);
    engine::AudioDevice::Install(audio_);
    engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(build_config::OutboundLinks()));
    SaveProblem::Clear();
    app::RegisterScenes();
    OpenSave();
  }

  ~ScenarioTest() override {
    if (scene_) scene_->NotifyQuit();
    scene_.reset();
    SaveStorage::Close();
    SaveProblem::Clear();
    engine::AudioDevice::Install(nullptr);
    engine::DeviceServices::Install(nullptr);
    engine::Graphics::Uninstall();
    std::error_code ignored;
    std::filesystem::remove_all(data_dir_, ignored);
  }

  void OpenSave() { ASSERT_TRUE(SaveStorage::OpenDatabase(data_dir_)) << data_dir_; }

  // The game's start: the save opened, then the main scene loaded.
  void Load() {
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene_->Load(kMainScene));
  }

  // The app quits (saving once more) and starts again over the same data folder.
  void Restart() {
    scene_->NotifyQuit();
    scene_.reset();
    SaveStorage::Close();
    OpenSave();
    Load();
  }

  // The process ends without the save on the way out, as when it is killed.
  void DropSceneWithoutQuitting() {
    scene_.reset();
    SaveStorage::Close();
  }

  engine::Scene& scene() { return *scene_; }
  // A fresh save is a first launch, whose tutorial stops the game; a test of something else
  // puts it away without a sound.
  void CloseFirstLaunchTutorial() {
    if (engine::GameObject* tutorial = Find("Canvas/Popups/TutorialPopup")) tutorial->SetActive(false);
  }
  const std::filesystem::path& data_dir() const { return data_dir_; }
  double Now() const { return now_; }

  void Frame() {
    engine::Input::BeginFrame();
    scene_->Tick(kFrame);
    now_ += static_cast<double>(kFrame);
  }
  // Runs frames until `seconds` of game time have passed.
  void RunFor(double seconds) {
    const double end = now_ + seconds - 1e-6;
    while (now_ < end) Frame();
  }

  // Plays an input script to its end, as `dotori --script` plays it; answers how many lines
  // failed (a click on a hidden object, for one).
  int Play(const std::string& text) {
    app::ScriptParseResult parsed = app::ParseScript(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    app::ScriptPlayer::Hooks hooks;
    hooks.locate = [this](std::string_view target) { return app::LocateOnCanvas(*scene_, target); };
    hooks.error = [this](const std::string& message) { errors_.push_back(message); };
    app::ScriptPlayer player(std::move(parsed.lines), std::move(hooks));
    const double start = now_;
    while (!player.Finished()) {
      engine::Input::BeginFrame();
      player.BeginFrame(now_ - start);
      scene_->Tick(kFrame);
      now_ += static_cast<double>(kFrame);
    }
    return player.ErrorCount();
  }
  const std::vector<std::string>& script_errors() const { return errors_; }

  engine::GameObject* Find(std::string_view path) { return scene_->Find(path); }
  bool Shown(std::string_view path) {
    const engine::GameObject* object = scene_->Find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  // Presses an on-screen button as a tap would.
  void Click(std::string_view path) {
    engine::GameObject* object = scene_->Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->activeInHierarchy()) << path;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }

  // The character's current animation state.
  std::string PlayerState() {
    engine::GameObject* model = Find("Player/model");
    return model != nullptr ? model->GetComponent<engine::Animator>()->CurrentStateName() : "";
  }

  // The four records and the settings as `dotori save inspect` reads them from the database.
  nlohmann::json StoredSave() {
    SaveStorage::WaitForSaves();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunSaveInspect(data_dir_.string(), out, err), 0) << err.str();
    const nlohmann::json report = nlohmann::json::parse(out.str());
    nlohmann::json save;
    save["settings"] = report["settings"];
    for (const auto& [key, entry] : report["records"].items()) save["records"][key] = entry["record"];
    return save;
  }
  nlohmann::json StoredRecords() { return StoredSave()["records"]; }

  static nlohmann::json Dump() { return engine::StateDump::Collect(); }
  static nlohmann::json Records() { return Dump()["records"]; }
  static PlayerData& Player() { return DataManager::instance->player_data; }
  static InventoryData& Inventory() { return DataManager::instance->inventory_data; }

  engine::NullAudioDevice& audio() { return *audio_; }

 private:
  std::filesystem::path data_dir_;
  std::shared_ptr<engine::NullAudioDevice> audio_;
  std::unique_ptr<engine::Scene> scene_;
  std::vector<std::string> errors_;
  double now_ = 0.0;
};

}  // namespace dotori::scenario
