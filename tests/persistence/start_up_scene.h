#pragma once

#include <string>

#include "persistence/first_connection_manager.h"
#include "persistence/prefs_database.h"
#include "persistence/update_reward.h"
#include "persistence_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "progression/calculate_stat.h"
#include "shell/game_manager.h"

namespace dotori::testing {

inline constexpr const char* kStartUpScene = "SaveStartUp";

// The start-up of the game scene as the game orders it: the settings holder, the registry with
// its catalogs, then the start-up and gift components, the stat aggregation and the game state.
// Registered by name, so a reload builds it again.
inline void RegisterStartUpScene() {
  engine::SceneBuilders::Register(kStartUpScene, [](engine::Scene& scene) {
    scene.CreateObject("PrefsDatabase").AddComponent<PrefsDatabase>();
    AddRegistry(scene.CreateObject("DataManager"));
    scene.CreateObject("FirstConnectionManager").AddComponent<FirstConnectionManager>();
    engine::GameObject& dialog = scene.CreateObject("V35Dialog");
    dialog.SetActive(false);
    scene.CreateObject("UpdateReward").AddComponent<UpdateReward>().v35_dialog = dialog.Ref();
    scene.CreateObject("CalculateStat").AddComponent<CalculateStat>();
    scene.CreateObject("GameManager").AddComponent<GameManager>();
  });
}

inline constexpr float kFrame = 1.0f / 60.0f;

// Runs frames until `seconds` of game time have passed.
inline void RunFor(engine::Scene& scene, float seconds) {
  const int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
}

template <class T>
T* Find(engine::Scene& scene, const char* object) {
  engine::GameObject* found = scene.Find(object);
  return found == nullptr ? nullptr : found->GetComponent<T>();
}

}  // namespace dotori::testing
