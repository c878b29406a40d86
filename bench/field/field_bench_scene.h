#pragma once

// The field as a player in a crowd sees it: the real main scene over a save database in a
// folder of its own, 41 mobs walking and 300 drops lying on the floor and the lower platform.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/scenes.h"
#include "data/data_manager.h"
#include "field/drop_names.h"
#include "field/field_layout.h"
#include "field/field_names.h"
#include "field/mob_item_drop.h"
#include "field/mob_respawn.h"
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
#include "platform/ui/button.h"
#include "scene/main_scene.h"
#include "scene/main_scene_paths.h"
#include "shell/build_config.h"

namespace dotori::bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kMobs = 41;
inline constexpr int kDrops = 300;

// Builds the crowded field; the caller installs the drawing device first.
class FieldBenchScene {
 public:
  FieldBenchScene() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("dotori-bench-field-" + std::to_string(::getpid()) + "-XXXXXX"))
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    if (!SaveStorage::OpenDatabase(folder_)) throw std::runtime_error("the save database did not open");
    engine::Time::ResetForTests();
    engine::Input::Reset();
    engine::Random::Seed(5);
    engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>(DOTORI_ASSET_DIR));
    engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(build_config::OutboundLinks()));
    app::RegisterScenes();
    if (!scene_->Load(kMainScene)) throw std::runtime_error("the main scene did not load");

    // A new player closes the tutorial and takes the update gift, then stands on the lower
    // platform with HP to spare: the crowd walks the floor below, the drops lie on the floor and
    // the upper platforms, all in view and out of reach.
    Frame();
    Click(std::string(paths::kPopups) + "/" + paths::kTutorialPopup + "/" + paths::kCloseButton);
    Run(5.2f);
    Click(std::string(paths::kDialogs) + "/" + paths::kUpdateDialog + "/" + paths::kOkButton);
    PlayerData& player = DataManager::instance->player_data;
    player.total_hp = PlayerData::MAX_INTEGER;
    player.current_hp = PlayerData::MAX_INTEGER;
    const field_layout::PlatformSpan& stand = field_layout::kPlatforms[0];
    scene_->Find(field_names::kPlayer)->SetPosition({0.0f, stand.top + field_layout::kStandingOffset});

    for (engine::GameObject* mob : scene_->FindAllWithTag("Mob")) mob->Remove();
    engine::GameObject* mob_folder = scene_->Find(field_names::kMobFolder);
    for (int i = 0; i < kMobs; ++i) {
      const float x = -8.5f + 17.0f * static_cast<float>(i) / static_cast<float>(kMobs - 1);
      scene_->Instantiate(MobRespawn::MobTemplatePath(1), mob_folder, {x, field_layout::kFloorTop + 0.6f});
    }
    // The spawner counts its own mobs; with these counted it spawns no more.
    scene_->Find("MobRespawn")->GetComponent<MobRespawn>()->total_mob_count = kMobs;

    auto* drops = scene_->Find(drop_names::kMobItemDrop)->GetComponent<MobItemDrop>();
    for (int i = 0; i < kDrops; ++i) {
      const float t = static_cast<float>(i / 2) / static_cast<float>(kDrops / 2);
      engine::Vec2 at{-9.0f + 18.0f * t, field_layout::kFloorTop + 0.6f};
      if (i % 2 == 1) {
        const field_layout::PlatformSpan& upper = field_layout::kPlatforms[t < 0.5f ? 1 : 2];
        const float u = t < 0.5f ? t * 2.0f : t * 2.0f - 1.0f;
        at = {upper.left + 0.3f + (upper.right - upper.left - 0.6f) * u, upper.top + 0.6f};
      }
      switch (i % 3) {
        case 0: drops->GenerateItem(MobItemDrop::kCoin, 1 + i % 5, at, 10 + i); break;
        case 1: drops->GenerateItem(MobItemDrop::kItem, 1, at, 0); break;
        default: drops->GenerateItem(MobItemDrop::kEquipment, 5001, at, 0); break;
      }
    }
    // Everything lands and the mobs start walking.
    Run(4.0f);
  }
  FieldBenchScene(const FieldBenchScene&) = delete;
  FieldBenchScene& operator=(const FieldBenchScene&) = delete;
  ~FieldBenchScene() {
    scene_.reset();
    SaveStorage::Close();
    engine::AudioDevice::Install(nullptr);
    engine::DeviceServices::Install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void Frame() {
    engine::Input::BeginFrame();
    scene_->Tick(kFrame);
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Frame();
  }

  engine::Scene& scene() { return *scene_; }
  std::size_t MobCount() const { return scene_->Find(field_names::kMobFolder)->ChildCount(); }
  std::size_t DropCount() const { return scene_->Find(drop_names::kDropFolder)->ChildCount(); }

 private:
  void Click(const std::string& path) {
    if (engine::GameObject* object = scene_->Find(path)) {
      if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Invoke();
    }
  }

  std::filesystem::path folder_;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>();
};

}  // namespace dotori::bench
