#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hunt_script.h"
#include "scenario_fixture.h"

namespace dotori::scenario {
namespace {

constexpr std::int32_t kTalisman = 3004;
constexpr std::int32_t kLevel = 10;
constexpr std::int64_t kExp = 100;
// A tenth of level 10's requirement of 250.
constexpr std::int64_t kRevivePenalty = 25;

class DeathScenarioTest : public ScenarioTest {
 protected:
  // A returning player of level 10 with 100 experience and a single HP left, standing on the
  // floor in the middle of the field where the mobs walk.
  void StartNearlyDead() {
    Load();
    ASSERT_EQ(Play(kFirstLaunchScript), 0);
    Player().level = kLevel;
    Player().exp = kExp;
    Player().current_hp = 1;
  }

  // Frames until a mob's touch has killed the character; answers when that was.
  double RunUntilDeath() {
    for (double limit = Now() + 120.0; Now() < limit;) {
      Frame();
      if (!GameManager::instance->player_life) return Now();
    }
    ADD_FAILURE() << "the character never fell";
    return Now();
  }

  // The death panel stays closed for three seconds after the fall, then opens with both choices.
  void ExpectTheDeathPanelAfterThreeSeconds() {
    EXPECT_EQ(PlayerState(), "Die");
    EXPECT_EQ(Player().current_hp, 0);
    EXPECT_EQ(DataManager::instance->record_data.death_count, 1);
    // The fall is saved at once.
    EXPECT_EQ(StoredRecords()["player_data"]["current_hp"], 0);
    RunFor(2.9);
    EXPECT_FALSE(Shown(kDeathPanel));
    RunFor(0.15);
    EXPECT_TRUE(Shown(kDeathPanel));
    EXPECT_TRUE(Shown(std::string(kDeathPanel) + "/Content/ReviveButton"));
    EXPECT_TRUE(Shown(std::string(kDeathPanel) + "/Content/TalismanButton"));
  }

  // After a revive: a new field with the character alive at full HP, and the same in the save.
  void ExpectAReloadedFieldWith(std::int64_t exp, int loads_before) {
    EXPECT_EQ(scene().LoadCount(), loads_before + 1);
    EXPECT_TRUE(GameManager::instance->player_life);
    EXPECT_FALSE(Shown(kDeathPanel));
    EXPECT_NE(PlayerState(), "Die");
    EXPECT_EQ(Find("Mob Folder")->ChildCount(), 0u);
    EXPECT_EQ(Player().level, kLevel);
    EXPECT_EQ(Player().exp, exp);
    EXPECT_EQ(Player().current_hp, Player().total_hp);
    EXPECT_EQ(StoredRecords(), Records());
  }
};

TEST_F(DeathScenarioTest, AFallenCharacterRevivesOnAReloadedFieldWithATenthOfALevelsExperienceLost) {
  StartNearlyDead();
  RunUntilDeath();
  ExpectTheDeathPanelAfterThreeSeconds();

  const int loads = scene().LoadCount();
  ASSERT_EQ(Play(kReviveClick), 0);
  ExpectAReloadedFieldWith(kExp - kRevivePenalty, loads);
}

TEST_F(DeathScenarioTest, ATalismanReviveCostsOneTalismanAndNoExperience) {
  StartNearlyDead();
  ItemData talismans = DataManager::instance->item_dict.at(kTalisman).DeepCopy();
  talismans.count = 2;
  Inventory().item_dict.Add(kTalisman, std::move(talismans));
  RunUntilDeath();
  ExpectTheDeathPanelAfterThreeSeconds();

  const int loads = scene().LoadCount();
  ASSERT_EQ(Play(kTalismanClick), 0);
  ExpectAReloadedFieldWith(kExp, loads);
  ASSERT_TRUE(Inventory().item_dict.ContainsKey(kTalisman));
  EXPECT_EQ(Inventory().item_dict.at(kTalisman).count, 1);
}

TEST_F(DeathScenarioTest, AGameLeftWhileDeadStartsWithTheDeathPanelOpen) {
  StartNearlyDead();
  RunUntilDeath();
  // The process is killed before any choice is made.
  DropSceneWithoutQuitting();
  OpenSave();
  Load();
  Frame();
  EXPECT_FALSE(GameManager::instance->player_life);
  EXPECT_EQ(PlayerState(), "Die");
  EXPECT_TRUE(Shown(kDeathPanel));

  const int loads = scene().LoadCount();
  ASSERT_EQ(Play(kReviveClick), 0);
  ExpectAReloadedFieldWith(kExp - kRevivePenalty, loads);
}

}  // namespace
}  // namespace dotori::scenario
