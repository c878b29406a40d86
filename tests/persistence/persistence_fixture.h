#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/setting_equip_data.h"
#include "data/setting_exp_data.h"
#include "data/setting_item_data.h"
#include "data/setting_mob_default_data.h"
#include "data/setting_mob_level_data.h"
#include "data/setting_skill_data.h"
#include "persistence/prefs_database.h"
#include "persistence/record_keys.h"
#include "persistence/record_loss.h"
#include "persistence/save_outcome.h"
#include "persistence/save_problem.h"
#include "persistence/save_storage.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/store/in_memory_store.h"
#include "support/temp_folder.h"

namespace dotori::testing {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

// The files of a folder other than `except`, by name.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every test starts with no store, no save problem and a fresh clock, and leaves none behind.
class StorageReset {
 public:
  StorageReset() { Reset(); }
  ~StorageReset() { Reset(); }
  StorageReset(const StorageReset&) = delete;
  StorageReset& operator=(const StorageReset&) = delete;

 private:
  static void Reset() {
    SaveStorage::Close();
    SaveProblem::Clear();
    RecordLoss::Clear();
    SaveOutcome::Clear();
    engine::Time::ResetForTests();
  }
};

// An in-memory store for the test, reachable as a reference while the storage owns it.
inline engine::InMemoryStore& UseMemoryStore(const std::filesystem::path& data_folder = {}) {
  auto store = std::make_unique<engine::InMemoryStore>();
  engine::InMemoryStore& ref = *store;
  SaveStorage::Install(std::move(store), data_folder);
  return ref;
}

// The registry with every catalog, built and started by one frame.
inline DataManager& AddRegistry(engine::GameObject& object) {
  DataManager& registry = object.AddComponent<DataManager>();
  object.AddComponent<SettingEquipData>();
  object.AddComponent<SettingItemData>();
  object.AddComponent<SettingMobDefaultData>();
  object.AddComponent<SettingMobLevelData>();
  object.AddComponent<SettingExpData>();
  object.AddComponent<SettingSkillData>();
  return registry;
}

// A scene with the settings holder and the registry with its catalogs, started.
struct SaveScene {
  engine::Scene scene;
  PrefsDatabase* prefs = nullptr;
  DataManager* registry = nullptr;

  SaveScene() {
    scene.BeginBuild();
    prefs = &scene.CreateObject("PrefsDatabase").AddComponent<PrefsDatabase>();
    registry = &AddRegistry(scene.CreateObject("DataManager"));
    scene.EndBuild();
    scene.Tick(1.0f / 60);
  }
};

}  // namespace dotori::testing
