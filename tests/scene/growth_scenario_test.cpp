#include <gtest/gtest.h>

#include <string>

#include "field/buff_item.h"
#include "hunt_script.h"
#include "platform/ui/label.h"
#include "scenario_fixture.h"

namespace dotori::scenario {
namespace {

constexpr const char* kSkillWindow = "Canvas/Popups/SkillPopup/Content/";
constexpr const char* kStatusWindow = "Canvas/Popups/StatusPopup/Content/";
constexpr const char* kShopWindow = "Canvas/Popups/ShopPopup/Content/";

std::string Tap(const std::string& path) { return "click " + path + "\nwait 0.2\n"; }

class GrowthScenarioTest : public ScenarioTest {
 protected:
  std::string Text(const std::string& path) { return Find(path)->GetComponentInChildren<engine::Label>(true)->text(); }
  int Held(int code) {
    const ItemData* item = Inventory().item_dict.Find(code);
    return item != nullptr ? item->count : -1;
  }
};

// Skill 9 bought with exactly its price, placed on button 1 and cast with key 1.
TEST_F(GrowthScenarioTest, APlayerBuysSkill9PlacesItOnButton1AndCastsItWithKey1) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  Player().gold = 2000;
  ASSERT_EQ(Play(Tap("Canvas/Hud/MenuButtons/SkillButton") + Tap(std::string(kSkillWindow) + "SkillList/9") +
                 Tap(std::string(kSkillWindow) + "UpgradeButton") +
                 Tap(std::string(kSkillWindow) + "ActivePanel/Enroll1") + Tap("Canvas/Popups/SkillPopup/CloseButton")),
            0);
  EXPECT_EQ(DataManager::instance->skill_data.at(9).level, 1);
  EXPECT_EQ(Player().gold, 0);
  EXPECT_EQ(PrefsDatabase::instance->use_skill01, 9);
  EXPECT_EQ(Find("Canvas/Hud/PlayerControls/SkillButton01/Icon")->GetComponent<engine::Image>()->sprite(),
            "Images/Skill/skill09");
  EXPECT_EQ(StoredRecords()["skill_data"]["9"]["level"], 1);

  Player().current_hp = Player().total_hp;
  const std::int32_t hp = Player().current_hp;
  ASSERT_EQ(Play("wait 3\npress 1\nwait 0.1\n"), 0);
  EXPECT_EQ(PlayerState(), "Skill01");
  EXPECT_EQ(Player().current_hp, hp - hp * 5 / 100);

  // After a restart the button still shows the skill.
  Restart();
  Frame();
  EXPECT_EQ(Find("Canvas/Hud/PlayerControls/SkillButton01/Icon")->GetComponent<engine::Image>()->sprite(),
            "Images/Skill/skill09");
}

// Two points on STR raise the attack the window shows; the reset gives every point back.
TEST_F(GrowthScenarioTest, SpendingStatPointsChangesTheAttackTheStatusWindowShows) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  // Far enough into STR that two more points show in the attack.
  Player().my_str = 198;
  Player().remain_sp = 8;
  ASSERT_EQ(Play(Tap("Canvas/Hud/MenuButtons/StatusButton")), 0);
  const std::string attack = Text(std::string(kStatusWindow) + "Field01");
  EXPECT_EQ(Text(std::string(kStatusWindow) + "RemainSp"), "SP : 8");
  ASSERT_EQ(Play(Tap(std::string(kStatusWindow) + "StatUp1") + Tap(std::string(kStatusWindow) + "StatUp1")), 0);
  EXPECT_EQ(Player().my_str, 200);
  EXPECT_EQ(Text(std::string(kStatusWindow) + "RemainSp"), "SP : 6");
  EXPECT_NE(Text(std::string(kStatusWindow) + "Field01"), attack);
  EXPECT_EQ(Text(std::string(kStatusWindow) + "Field01"), std::to_string(Player().offence_power));
  // The free reset gives both back.
  ASSERT_EQ(Play(Tap(std::string(kStatusWindow) + "SpInitButton") +
                 Tap(std::string(kStatusWindow) + "SpInitDialog/OkButton")),
            0);
  EXPECT_EQ(Player().my_str, 0);
  EXPECT_EQ(Player().remain_sp, 206);
}

// Three red potions bought one press at a time; one in the slot is drunk with D.
TEST_F(GrowthScenarioTest, PotionsBoughtInTheShopAreDrunkFromThePotionSlotWithD) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  Player().gold = 150;
  const int kit = Held(1);
  const std::string buy = Tap(std::string(kShopWindow) + "PurchaseButton");
  ASSERT_EQ(Play(Tap("Canvas/Hud/MenuButtons/ShopButton") + Tap(std::string(kShopWindow) + "GoodsList/1") + buy + buy +
                 buy + buy + Tap("Canvas/Popups/ShopPopup/CloseButton")),
            0);
  EXPECT_EQ(Held(1), kit + 3);
  EXPECT_EQ(Player().gold, 0);
  EXPECT_FALSE(Shown(std::string(kShopWindow) + "ShopDialog")) << "the fourth press was refused, then closed";

  PrefsDatabase::instance->equip_potion_code = 1;
  Player().total_hp = 1000;
  Player().current_hp = 100;
  ASSERT_EQ(Play("press D\nwait 0.1\n"), 0);
  EXPECT_EQ(Player().current_hp, 300);
  EXPECT_EQ(Held(1), kit + 2);
}

// Both buffs started, the game quit and started again: they run on from where they were.
TEST_F(GrowthScenarioTest, BothBuffsStartedBeforeARestartResumeAfterIt) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  const int drops = Held(4);
  ASSERT_EQ(Play(Tap(std::string("Canvas/Hud/") + BuffItem::kDropButtonName) +
                 Tap(std::string("Canvas/Hud/") + BuffItem::kExpButtonName) + "wait 20\n"),
            0);
  EXPECT_EQ(Held(4), drops - 1);
  EXPECT_EQ(PrefsDatabase::instance->drop_rate, 3.0f);
  EXPECT_EQ(PrefsDatabase::instance->exp_rate, 3.0f);
  Restart();
  Frame();
  auto* drop = Find(std::string("Canvas/Hud/") + BuffItem::kDropButtonName)->GetComponent<BuffItem>();
  auto* exp = Find(std::string("Canvas/Hud/") + BuffItem::kExpButtonName)->GetComponent<BuffItem>();
  EXPECT_TRUE(drop->is_use);
  EXPECT_TRUE(exp->is_use);
  EXPECT_NEAR(drop->use_time, 20.4f, 0.1f);
  EXPECT_EQ(PrefsDatabase::instance->drop_rate, 3.0f);
  // The loader starts experience over at the normal rate; the potion's time still runs.
  EXPECT_EQ(PrefsDatabase::instance->exp_rate, 1.0f);
  RunFor(480.0 - 20.4 - 0.5);
  EXPECT_TRUE(drop->is_use);
  RunFor(1.0);
  EXPECT_FALSE(drop->is_use);
  EXPECT_FALSE(exp->is_use);
  EXPECT_EQ(PrefsDatabase::instance->drop_rate, 1.0f);
  EXPECT_EQ(StoredSave()["settings"]["buff_use01"], 0);
}

}  // namespace
}  // namespace dotori::scenario
