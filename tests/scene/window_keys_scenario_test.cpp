#include <gtest/gtest.h>

#include <string>

#include "hunt_script.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "scenario_fixture.h"

namespace dotori::scenario {
namespace {

// The windows used with the keyboard alone once the HUD has opened them: the arrows move the
// selection, Enter presses, Escape closes. Every rule behind the buttons runs as for a tap.
class WindowKeysScenarioTest : public ScenarioTest {
 protected:
  std::string Focused() {
    engine::Button* b = scene().Service<engine::UiSystem>().focus().focused();
    return b != nullptr ? b->gameObject().name() : "";
  }
  std::string Keys(const std::string& key, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += "press " + key + "\nwait 0.1\n";
    return s;
  }
};

TEST_F(WindowKeysScenarioTest, ASwordIsEquippedWithTheArrowsAndEnter) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  DataManager::instance->player_data.level = 80;
  Inventory().equip_list.push_back(DataManager::instance->equip_dict.at(5004).DeepCopy());
  const int sword = static_cast<int>(Inventory().equip_list.size()) - 1;
  ASSERT_LT(sword, 5) << "the sword is meant to sit in the grid's first row";
  const std::int32_t attack = Player().offence_power;

  ASSERT_EQ(Play("click Canvas/Hud/MenuButtons/InventoryButton\nwait 0.2\n"), 0);
  EXPECT_EQ(Focused(), "0");
  ASSERT_EQ(Play(Keys("Right", sword) + Keys("Enter", 1)), 0);
  EXPECT_EQ(Focused(), std::to_string(sword));
  // Out of the grid's right edge to the selection's first button.
  ASSERT_EQ(Play(Keys("Right", 5 - sword + 1)), 0);
  EXPECT_EQ(Focused(), "EquipButton");
  const std::string hero_x = std::to_string(Find("Player")->position().x);
  ASSERT_EQ(Play(Keys("Enter", 1)), 0);
  EXPECT_EQ(Inventory().equip_weapon_index, sword);
  EXPECT_GT(Player().offence_power, attack);
  EXPECT_EQ(std::to_string(Find("Player")->position().x), hero_x) << "the arrows walked the character too";

  ASSERT_EQ(Play(Keys("Escape", 1)), 0);
  EXPECT_FALSE(Shown("Canvas/Popups/InventoryPopup"));
}

TEST_F(WindowKeysScenarioTest, ARedPotionIsBoughtWithTheArrowsAndEnter) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  Player().gold = 100;
  const ItemData* red = Inventory().item_dict.Find(1);
  const int before = red != nullptr ? red->count : 0;

  ASSERT_EQ(Play("click Canvas/Hud/MenuButtons/ShopButton\nwait 0.2\n"), 0);
  EXPECT_EQ(Focused(), "1");
  ASSERT_EQ(Play(Keys("Enter", 1)), 0);
  // Right along the first row and out of it to the purchase button.
  for (int i = 0; i < 8 && Focused() != "PurchaseButton"; ++i) ASSERT_EQ(Play(Keys("Right", 1)), 0);
  ASSERT_EQ(Focused(), "PurchaseButton");
  ASSERT_EQ(Play(Keys("Enter", 1)), 0);
  EXPECT_EQ(Inventory().item_dict.Find(1)->count, before + 1);
  EXPECT_EQ(Player().gold, 50);
  // The pad's B closes the shop as Escape does.
  engine::Input::BeginFrame();
  engine::Input::SetPadButton(engine::PadButton::B, true);
  scene().Tick(kFrame);
  engine::Input::SetPadButton(engine::PadButton::B, false);
  Frame();
  EXPECT_FALSE(Shown("Canvas/Popups/ShopPopup"));
}

}  // namespace
}  // namespace dotori::scenario
