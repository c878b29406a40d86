#pragma once

// A mode-4 boss fight over a save database of its own, for the boss benchmarks: the boss out and
// one hit from death, so the next hit throws the whole reward from one spot.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/scenes.h"
#include "boss/boss_controller.h"
#include "boss/boss_names.h"
#include "field/drop_names.h"
#include "field/field_names.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/device_services.h"
#include "platform/input/input.h"
#include "platform/input/null_device_services.h"
#include "scene/main_scene.h"
#include "scene/main_scene_paths.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"

namespace dotori::bench {

inline constexpr float kBossFrame = 1.0f / 60.0f;

// The caller installs the drawing device first.
class BossKillScene {
 public:
  BossKillScene() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("dotori-bench-boss-" + std::to_string(::getpid()) + "-XXXXXX"))
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    if (!SaveStorage::OpenDatabase(folder_)) throw std::runtime_error("the save database did not open");
    engine::Input::Reset();
    engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>(DOTORI_ASSET_DIR));
    engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(build_config::OutboundLinks()));
    app::RegisterScenes();
  }
  BossKillScene(const BossKillScene&) = delete;
  BossKillScene& operator=(const BossKillScene&) = delete;
  ~BossKillScene() {
    scene_.reset();
    SaveStorage::Close();
    engine::AudioDevice::Install(nullptr);
    engine::DeviceServices::Install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A fresh fight with the boss out, past its first hit term and on its last HP.
  BossController& Ready() {
    engine::Time::ResetForTests();
    engine::Random::Seed(9);
    GameManager::boss_mode = true;
    GameManager::boss_index = 4;
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>();
    if (!scene_->Load(kMainScene)) throw std::runtime_error("the main scene did not load");
    // A fresh save is a first launch: its tutorial stops the game until it is put away.
    Frame();
    if (engine::GameObject* tutorial = scene_->Find(std::string(paths::kPopups) + "/" + paths::kTutorialPopup)) {
      tutorial->SetActive(false);
    }
    for (int i = 0; i < 8 * 60; ++i) Frame();
    engine::GameObject* folder = scene_->Find(field_names::kMobFolder);
    BossController* boss = folder->GetComponentInChildren<BossController>();
    if (boss == nullptr) throw std::runtime_error("no boss");
    BossController::remain_hp = 1;
    return *boss;
  }
  // The killing blow, and the frame it lands in.
  void Kill(BossController& boss) {
    boss.HitDamage({1000, 0, true, 0.5f});
    Frame();
  }
  void Frame() {
    engine::Input::BeginFrame();
    scene_->Tick(kBossFrame);
  }
  engine::Scene& scene() { return *scene_; }
  std::size_t DropCount() const { return scene_->Find(drop_names::kDropFolder)->ChildCount(); }
  std::size_t MobCount() const { return scene_->Find(field_names::kMobFolder)->ChildCount(); }
  std::size_t ObstacleCount() const { return scene_->Find(boss_names::kObstacleFolder)->ChildCount(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace dotori::bench
