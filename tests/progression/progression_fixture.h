/*
 * Builds a small scene with the real managers and lets tests press their buttons without the whole
 * game. The constructor installs the audio device and an empty store, creates and wires the
 * objects, runs one frame and clears the recorded sounds, so a test body starts from a quiet,
 * unsaved state. Tests then change data through Player(), prefs and the static flags, call a
 * manager, and read the outcome through Saved(), PlayCount() and Reloaded(). The destructor closes
 * the store and removes the device, so neither carries over to the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "data/data_manager.h"
#include "data/setting_equip_data.h"
#include "data/setting_exp_data.h"
#include "data/setting_item_data.h"
#include "data/setting_skill_data.h"
#include "field/level_up_link.h"
#include "persistence/prefs_database.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"
#include "platform/store/in_memory_store.h"
#include "platform/ui/label.h"
#include "progression/calculate_stat.h"
#include "progression/death_manager.h"
#include "progression/level_up_effect.h"
#include "progression/level_up_manager.h"
#include "progression/rebirth_manager.h"
#include "scene/main_scene.h"
#include "scene/main_scene_areas.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"
#include "support/global_state.h"

namespace dotori::progression_test {

using engine::GameObject;
using engine::Vec2;

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr Vec2 kCharacterAt{2.0f, -3.2f};

// The registry with its catalogs, the stored settings over a fresh store, the game state, the
// audio over a silent device that remembers what it played, the message dialog and the review
// request, the character's stand-in, and the three managers.
class ProgressionTest : public ::testing::Test {
 protected:
  test_support::FreshGlobalState fresh_state_;  // first: reset before and after everything else

  ProgressionTest() {
    // Kept here as well as installed, so that tests can read the plays back from the same device.
    audio_ = std::make_shared<engine::NullAudioDevice>();
    engine::AudioDevice::Install(audio_);
    // A new in-memory store for each test: Saved() only asks whether a key exists, so a leftover
    // save would make it true from the start.
    SaveStorage::Install(std::make_unique<engine::InMemoryStore>());
    RegisterLevelUpEffect();
    // The reload the revives ask for builds this marker instead of the whole game.
    engine::SceneBuilders::Register(kMainScene, [](engine::Scene& s) { s.CreateObject(kReloaded); });

    scene.BeginBuild();
    GameObject& managers = scene.CreateObject("Managers");
    data = &managers.AddComponent<DataManager>();
    managers.AddComponent<SettingEquipData>();
    managers.AddComponent<SettingItemData>();
    managers.AddComponent<SettingExpData>();
    managers.AddComponent<SettingSkillData>();
    managers.AddComponent<CalculateStat>();
    prefs = &managers.AddComponent<PrefsDatabase>();
    game = &managers.AddComponent<GameManager>();
    BuildAudioManager(scene);
    popups = &managers.AddComponent<PopupUiManager>();
    main_dialog = &scene.CreateObject("MainDialog");
    message = &scene.CreateObject("Message", main_dialog).AddComponent<engine::Label>();
    // The dialogs start hidden, so a test that finds one active knows that the code under test
    // opened it.
    main_dialog->SetActive(false);
    review = &scene.CreateObject("Review");
    review->SetActive(false);
    popups->main_dialog_popup = main_dialog->Ref();
    popups->main_dialog_msg = message->RefAs(message);
    popups->review_popup = review->Ref();

    character = &scene.CreateObject("Player");
    character->SetPosition(kCharacterAt);
    level_up = &scene.CreateObject("LevelUpManager").AddComponent<LevelUpManager>();
    // The level-up effect is placed relative to this object, so its position is fixed at
    // kCharacterAt.
    level_up->player = character->Ref();
    ListenForLevelUp(*level_up);
    death = &scene.CreateObject("DeathPopup").AddComponent<DeathManager>();
    rebirth = &scene.CreateObject("RebirthButton").AddComponent<RebirthManager>();
    rebirth_dialog = &scene.CreateObject("RebirthDialog");
    rebirth_dialog->SetActive(false);
    rebirth->rebirth_dialog = rebirth_dialog->Ref();
    scene.EndBuild();
    Frame();
    // Drops whatever the start-up played, so that PlayCount() counts from the test's first action.
    audio_->ClearPlays();
  }
  // This body runs before the members are destroyed, so the scene still exists while the store is
  // closed and the device taken out.
  ~ProgressionTest() override {
    SaveStorage::Close();
    engine::AudioDevice::Install(nullptr);
  }

  void Frame() { scene.Tick(kFrame); }
  // Steps whole frames until the scaled clock has moved on by s. The small margin keeps rounding
  // in the summed frame times from adding a frame: one second is meant to end after 60 steps.
  // Scaled time has to be running, or the loop does not end.
  void Seconds(float s) {
    const double end = engine::Time::ScaledTime() + static_cast<double>(s) - 1e-6;
    while (engine::Time::ScaledTime() < end) Frame();
  }

  PlayerData& Player() const { return data->player_data; }
  std::int64_t Requirement(int level) const { return data->exp_dict.at(level); }
  // Counts exact name matches since the last clearing, so a sound played twice gives 2.
  int PlayCount(std::string_view clip) const {
    int count = 0;
    for (const auto& play : audio_->plays()) count += play.clip.name == clip ? 1 : 0;
    return count;
  }
  // Something has been written to the store since it was installed empty.
  static bool Saved() { return SaveStorage::Store().HasKey("player_data"); }
  // After the frame that ends with the requested reload, only the marker is left.
  bool Reloaded() const { return scene.Find(kReloaded) != nullptr; }

  static constexpr const char* kReloaded = "Reloaded Field";

  std::shared_ptr<engine::NullAudioDevice> audio_;
  // Declared after the audio device and so destroyed before it. The pointers below refer to
  // objects that belong to this scene: once a reload has run they must not be used, so read player
  // data before the frame that reloads.
  engine::Scene scene;
  DataManager* data = nullptr;
  PrefsDatabase* prefs = nullptr;
  GameManager* game = nullptr;
  PopupUiManager* popups = nullptr;
  GameObject* main_dialog = nullptr;
  engine::Label* message = nullptr;
  GameObject* review = nullptr;
  GameObject* character = nullptr;
  LevelUpManager* level_up = nullptr;
  DeathManager* death = nullptr;
  RebirthManager* rebirth = nullptr;
  GameObject* rebirth_dialog = nullptr;
};

}  // namespace dotori::progression_test
