#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "hunt_script.h"
#include "platform/ui/label.h"
#include "scenario_fixture.h"

namespace dotori::scenario {
namespace {

constexpr const char* kRebirthClick = "click Canvas/Hud/RebirthButton\nwait 0.2\n";
constexpr const char* kRebirthDialog = "Canvas/Dialogs/RebirthDialog";
constexpr const char* kMessageDialog = "Canvas/Dialogs/MainDialogPopup";
constexpr std::int32_t kRing = 5009;

class RebirthScenarioTest : public ScenarioTest {
 protected:
  std::string MessageText() {
    return Find(std::string(kMessageDialog) + "/Message")->GetComponentInChildren<engine::Label>(true)->text();
  }
};

// A player of level 150 with two rebirths behind them, the kit's weapon and a ring worn and stat
// points invested, is reborn through the HUD button and its dialog, and the save keeps it.
TEST_F(RebirthScenarioTest, TheRebirthDialogStartsTheCharacterOverAndTheNextStartKeepsIt) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  PlayerData& p = Player();
  p.level = 99;
  ASSERT_EQ(Play(kRebirthClick), 0);
  EXPECT_FALSE(Shown(kRebirthDialog));
  ASSERT_TRUE(Shown(kMessageDialog));
  EXPECT_EQ(MessageText(), "100레벨부터 환생 가능합니다!");
  ASSERT_EQ(Play(std::string("click ") + kMessageDialog + "/OkButton\nwait 0.2\n"), 0);

  InventoryData& inventory = Inventory();
  inventory.equip_list.push_back(DataManager::instance->equip_dict.at(kRing).DeepCopy());
  inventory.equip_list.back().is_equip = true;
  inventory.equip_ring_index = 1;
  p.level = 150;
  p.exp = 5000;
  p.my_str = 100;
  p.my_dex = 40;
  p.my_luk = 20;
  p.remain_sp = 12;
  p.total_hp = 3080;
  p.current_hp = 3000;
  p.gold = 123456;
  PrefsDatabase::instance->rebirth_count = 2;
  const std::int32_t total_exp = p.total_exp;
  const nlohmann::json items = Records()["inventory_data"]["item_dict"];
  const nlohmann::json play_record = Records()["record_data"];
  const nlohmann::json skills = Records()["skill_data"];

  ASSERT_EQ(Play(kRebirthClick), 0);
  ASSERT_TRUE(Shown(kRebirthDialog));
  ASSERT_EQ(Play(std::string("click ") + kRebirthDialog + "/OkButton\nwait 0.2\n"), 0);
  EXPECT_FALSE(Shown(kRebirthDialog));

  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.exp, 0);
  EXPECT_EQ(p.my_str, 0);
  EXPECT_EQ(p.my_dex, 0);
  EXPECT_EQ(p.my_luk, 0);
  EXPECT_EQ(p.remain_sp, 0);
  EXPECT_EQ(p.total_hp, 100);
  EXPECT_EQ(p.current_hp, 100);
  EXPECT_EQ(PrefsDatabase::instance->rebirth_count, 3);
  ASSERT_EQ(inventory.equip_list.size(), 2u);
  EXPECT_FALSE(inventory.equip_list[0].is_equip);
  EXPECT_FALSE(inventory.equip_list[1].is_equip);
  EXPECT_EQ(inventory.equip_weapon_index, -1);
  EXPECT_EQ(inventory.equip_ring_index, -1);
  // The figures are worked out again with nothing worn at level 1.
  EXPECT_EQ(p.offence_power, 0);
  EXPECT_EQ(p.defense_power, 1);
  EXPECT_EQ(p.sum_str, 0);
  // What a rebirth leaves alone.
  EXPECT_EQ(p.gold, 123456);
  EXPECT_EQ(p.total_exp, total_exp);
  EXPECT_EQ(Records()["inventory_data"]["item_dict"], items);
  EXPECT_EQ(Records()["record_data"], play_record);
  EXPECT_EQ(Records()["skill_data"], skills);

  // The rebirth saves before the figures are worked out again; the next start works them out.
  const nlohmann::json saved = StoredSave();
  EXPECT_EQ(saved["settings"]["rebirth_count"], 3);
  EXPECT_EQ(saved["records"]["player_data"]["level"], 1);
  EXPECT_EQ(saved["records"]["player_data"]["exp"], 0);
  EXPECT_EQ(saved["records"]["player_data"]["my_str"], 0);
  EXPECT_TRUE(saved["records"]["inventory_data"] == Records()["inventory_data"]);

  Restart();
  RunFor(2.5);  // past the start-up's stat recalculation
  EXPECT_EQ(Player().level, 1);
  EXPECT_EQ(PrefsDatabase::instance->rebirth_count, 3);
  EXPECT_EQ(Inventory().equip_weapon_index, -1);
  EXPECT_EQ(Player().total_hp, 100);
  EXPECT_EQ(Player().offence_power, 0);
}

}  // namespace
}  // namespace dotori::scenario
