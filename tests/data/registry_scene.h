/*
 * Gives tests a scene whose data catalogs are ready to read: the constructor puts the registry and
 * its builders on one object, closes the build and ticks once.
 */
#pragma once

#include "data/data_manager.h"
#include "data/setting_equip_data.h"
#include "data/setting_exp_data.h"
#include "data/setting_item_data.h"
#include "data/setting_mob_default_data.h"
#include "data/setting_mob_level_data.h"
#include "data/setting_skill_data.h"
#include "platform/core/scene.h"

namespace dotori::testing {

// A scene holding the registry and every catalog builder, started by one frame.
struct RegistryScene {
  engine::Scene scene;
  // Points at a component living inside scene, so it must not be used after this struct is gone.
  DataManager* registry = nullptr;

  RegistryScene() {
    scene.BeginBuild();
    auto& object = scene.CreateObject("DataManager");
    registry = &object.AddComponent<DataManager>();
    object.AddComponent<SettingEquipData>();
    object.AddComponent<SettingItemData>();
    object.AddComponent<SettingMobDefaultData>();
    object.AddComponent<SettingMobLevelData>();
    object.AddComponent<SettingExpData>();
    object.AddComponent<SettingSkillData>();
    scene.EndBuild();
    scene.Tick(1.0f / 60);
  }
};

}  // namespace dotori::testing
