/*
 * Follows a DataManager component through its life in a scene: it becomes the static instance
 * while the scene is built, fills its name tables on the first tick, and gives the instance up
 * when it is removed or its scene ends. The instance is shared by the whole process, so each test
 * builds its own scene and depends on the previous one having cleared it. Tests that need filled
 * tables or catalogs must tick a scene first or use RegistryScene.
 */
#include "data/data_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "registry_scene.h"

namespace dotori {
namespace {

TEST(DataManager, ANewRegistryHasNewRecordsAndEmptyCatalogs) {
  engine::Scene scene;
  scene.BeginBuild();
  auto& registry = scene.CreateObject("DataManager").AddComponent<DataManager>();
  scene.EndBuild();
  // The instance is already set when the build ends, before any tick, so other code can reach the
  // registry earlier than its name tables.
  EXPECT_EQ(DataManager::instance.get(), &registry);
  EXPECT_EQ(registry.player_data, PlayerData{});
  EXPECT_EQ(registry.inventory_data, InventoryData{});
  EXPECT_EQ(registry.record_data, RecordData{});
  EXPECT_TRUE(registry.equip_dict.empty());
  EXPECT_TRUE(registry.item_dict.empty());
  EXPECT_TRUE(registry.mob_default_dict.empty());
  EXPECT_TRUE(registry.mob_level_list.empty());
  EXPECT_TRUE(registry.exp_dict.empty());
  EXPECT_TRUE(registry.skill_data.empty());
  // The name tables are filled when it starts, not before.
  EXPECT_TRUE(registry.equip_type_dict.empty());
  scene.Tick(1.0f / 60);
  EXPECT_EQ(registry.equip_type_dict.size(), 5u);
}

TEST(DataManager, FillsTheNameTablesWhenItStarts) {
  testing::RegistryScene world;
  const DataManager& r = *world.registry;
  const std::vector<std::string> equip_types = {"Common", "Weapon", "Head", "Shield", "Ring"};
  for (std::int32_t t = 0; t <= 4; ++t) EXPECT_EQ(r.equip_type_dict.at(t), equip_types[static_cast<std::size_t>(t)]);
  // Item type codes start at 1, while equipment types and potential grades start at 0. The size
  // check below shows that no sixth entry, such as one for 0, exists.
  EXPECT_EQ(r.item_type_dict.at(1), "주문서");
  EXPECT_EQ(r.item_type_dict.at(2), "큐브");
  EXPECT_EQ(r.item_type_dict.at(3), "에디큐브");
  EXPECT_EQ(r.item_type_dict.at(4), "포션");
  EXPECT_EQ(r.item_type_dict.at(5), "기타");
  EXPECT_EQ(r.item_type_dict.size(), 5u);
  EXPECT_EQ(r.equip_potential_dict.at(0), "레어");
  EXPECT_EQ(r.equip_potential_dict.at(1), "에픽");
  EXPECT_EQ(r.equip_potential_dict.at(2), "유니크");
  EXPECT_EQ(r.equip_potential_dict.at(3), "레전더리");
  EXPECT_EQ(r.equip_potential_dict.size(), 4u);
}

TEST(DataManager, ALaterRegistryIsIgnoredNotDestroyed) {
  engine::Scene scene;
  scene.BeginBuild();
  auto& first = scene.CreateObject("first").AddComponent<DataManager>();
  auto& second_object = scene.CreateObject("second");
  auto& second = second_object.AddComponent<DataManager>();
  scene.EndBuild();
  scene.Tick(1.0f / 60);
  EXPECT_EQ(DataManager::instance.get(), &first);
  // The second component stays attached to its object and is merely not the instance, so a pointer
  // to it remains usable until its object is removed.
  EXPECT_EQ(second_object.GetComponent<DataManager>(), &second);
  // The ignored one going away leaves the registered one in place.
  second_object.Remove();
  scene.Tick(1.0f / 60);
  EXPECT_EQ(DataManager::instance.get(), &first);
}

TEST(DataManager, TheInstanceIsClearedWhenItsComponentGoes) {
  engine::Scene scene;
  scene.BeginBuild();
  auto& object = scene.CreateObject("DataManager");
  object.AddComponent<DataManager>();
  scene.EndBuild();
  // Without this check the final expectation would also pass if the component had never registered
  // at all.
  ASSERT_TRUE(DataManager::instance);
  object.Remove();
  scene.Tick(1.0f / 60);
  EXPECT_FALSE(DataManager::instance);
}

TEST(DataManager, AReloadRegistersTheNewRegistryWithNewRecordsAndFreshCatalogs) {
  // Both Load calls below run this builder by name, so each load creates a new object with new
  // components.
  engine::SceneBuilders::Register("DataManagerReload", [](engine::Scene& scene) {
    auto& object = scene.CreateObject("DataManager");
    object.AddComponent<DataManager>();
    object.AddComponent<SettingEquipData>();
    object.AddComponent<SettingSkillData>();
  });
  engine::Scene scene;
  ASSERT_TRUE(scene.Load("DataManagerReload"));
  scene.Tick(1.0f / 60);
  DataManager* before = DataManager::instance.get();
  ASSERT_NE(before, nullptr);
  // The gold marks the first registry's record. Addresses would prove little, because a new
  // component may be placed where the old one was; a balance of 0 after the reload shows that the
  // record is new. The old pointer must not be used past the second Load.
  before->player_data.SetGold(500);

  ASSERT_TRUE(scene.Load("DataManagerReload"));
  DataManager* after = DataManager::instance.get();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after, scene.Find("DataManager")->GetComponent<DataManager>());
  EXPECT_EQ(after->player_data.gold, 0);
  // The new registry and its zero gold are visible right after Load, but the catalog sizes are
  // read only after a tick.
  scene.Tick(1.0f / 60);
  EXPECT_EQ(after->equip_dict.size(), 64u);
  EXPECT_EQ(after->skill_data.size(), 15u);
}

TEST(DataManager, NoInstanceOutlivesItsScene) {
  {
    testing::RegistryScene world;
    ASSERT_TRUE(DataManager::instance);
  }
  // The inner braces end the scene's lifetime before this line, so the check sees what its
  // destruction leaves behind.
  EXPECT_FALSE(DataManager::instance);
}

}  // namespace
}  // namespace dotori
