/*
 * Creates the main scene's manager objects and returns pointers to the four that other builders
 * need. The order of creation is the order in which they can rely on each other, so a new manager
 * belongs after those it reads at start-up. The scene's objects own the components; the returned
 * pointers are plain and hold only while those objects live.
 */
#include "data/data_manager.h"
#include "data/setting_equip_data.h"
#include "data/setting_exp_data.h"
#include "data/setting_item_data.h"
#include "data/setting_mob_default_data.h"
#include "data/setting_mob_level_data.h"
#include "data/setting_skill_data.h"
#include "items/equip_change_link.h"
#include "persistence/first_connection_manager.h"
#include "persistence/prefs_database.h"
#include "persistence/update_reward.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "progression/calculate_stat.h"
#include "scene/main_scene_areas.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori {

MainSceneManagers BuildManagers(engine::Scene& scene) {
  MainSceneManagers managers;
  // Created in this order, so each one's start-up finds the ones it reads: the stored settings
  // before the game state and the audio, the catalogs before the stored records are loaded.
  scene.CreateObject("PrefsDatabase").AddComponent<PrefsDatabase>();

  engine::GameObject& registry = scene.CreateObject("DataManager");
  // The registry and its six catalogs share one object and are all in place before
  // FirstConnectionManager and GameManager are created.
  registry.AddComponent<DataManager>();
  registry.AddComponent<SettingEquipData>();
  registry.AddComponent<SettingItemData>();
  registry.AddComponent<SettingMobDefaultData>();
  registry.AddComponent<SettingMobLevelData>();
  registry.AddComponent<SettingExpData>();
  registry.AddComponent<SettingSkillData>();

  scene.CreateObject("FirstConnectionManager").AddComponent<FirstConnectionManager>();
  managers.update_reward = &scene.CreateObject("UpdateReward").AddComponent<UpdateReward>();
  // The listener is connected as soon as CalculateStat exists, before the game manager is created.
  ListenForEquipChange(scene.CreateObject("CalculateStat").AddComponent<CalculateStat>());
  managers.game_manager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
  managers.audio_manager = &BuildAudioManager(scene);
  managers.popup_ui_manager = &scene.CreateObject("PopupUiManager").AddComponent<PopupUiManager>();
  return managers;
}

}  // namespace dotori
