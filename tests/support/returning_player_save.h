#pragma once

// A returning player's save, written by the game's own code: the main scene loads once, the
// first-launch tutorial is put away and the update gift taken, `change` shapes the data, and
// everything is saved into `data_dir` for a later run of the game binary to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/device_services.h"
#include "platform/input/null_device_services.h"
#include "platform/ui/button.h"
#include "scene/main_scene_paths.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

namespace test_support {

inline void PrepareReturningPlayerSave(const std::filesystem::path& data_dir, const std::function<void()>& change) {
  namespace paths = dotori::paths;
  std::filesystem::create_directories(data_dir);
  ASSERT_TRUE(dotori::SaveStorage::OpenDatabase(data_dir));
  engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>());
  engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(dotori::build_config::OutboundLinks()));
  dotori::app::RegisterScenes();
  {
    engine::Scene scene;
    ASSERT_TRUE(scene.Load(dotori::kMainScene));
    // The kit, the tutorial put away (it stops the game), then the update gift offered.
    scene.Tick(1.0f / 60.0f);
    const std::string tutorial_close = std::string(paths::kPopups) + "/" + paths::kTutorialPopup + "/" + paths::kCloseButton;
    if (engine::GameObject* o = scene.Find(tutorial_close)) o->GetComponent<engine::Button>()->onClick.Invoke();
    for (int i = 0; i < 330; ++i) scene.Tick(1.0f / 60.0f);
    const std::string gift_ok = std::string(paths::kDialogs) + "/" + paths::kUpdateDialog + "/" + paths::kOkButton;
    if (engine::GameObject* o = scene.Find(gift_ok)) o->GetComponent<engine::Button>()->onClick.Invoke();
    change();
    dotori::GameManager::instance->SaveAllData();
  }
  dotori::SaveStorage::Close();
  engine::AudioDevice::Install(nullptr);
  engine::DeviceServices::Install(nullptr);
}

}  // namespace test_support
