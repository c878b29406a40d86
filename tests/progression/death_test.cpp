/*
 * Drives the two ways back from death, the plain revive and the talisman, through DeathManager's
 * button methods. A test sets the player and inventory by hand, presses a button, checks
 * experience, HP and inventory, and then runs one frame, because the requested scene reload is
 * carried out in that frame. Player checks come before that frame, since the reload replaces the
 * fixture's objects with a marker. The parameterized suites hold the edge cases: penalties above,
 * equal to and below what the player has, and talisman presses that must be refused.
 */
#include <string>

#include "progression_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::progression_test {
namespace {

struct PenaltyCase {
  const char* name;
  // Experience before the revive and what is left after it: 300,000 - 238,000 = 62,000, while
  // 200,000 stops at 0 instead of going negative.
  std::int64_t exp;
  std::int64_t left;
};

class RevivePenaltyTest : public ProgressionTest, public ::testing::WithParamInterface<PenaltyCase> {};

// Level 90 needs 2,380,000, so a revive costs 238,000.
TEST_P(RevivePenaltyTest, AReviveAtLevelNinetyCostsATenthOfTheRequirementDownToZero) {
  ASSERT_EQ(Requirement(90), 2380000);
  Player().level = 90;
  Player().exp = GetParam().exp;
  Player().total_hp = 1900;
  Player().current_hp = 0;
  death->ReviveButton();
  EXPECT_EQ(Player().exp, GetParam().left);
  EXPECT_EQ(Player().level, 90);
  EXPECT_EQ(Player().current_hp, 1900);
  EXPECT_TRUE(Saved());
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
  Frame();
  EXPECT_TRUE(Reloaded());
}

INSTANTIATE_TEST_SUITE_P(Cases, RevivePenaltyTest,
                         ::testing::Values(PenaltyCase{"LessThanThePenalty", 200000, 0},
                                           PenaltyCase{"MoreThanThePenalty", 300000, 62000},
                                           PenaltyCase{"ExactlyThePenalty", 238000, 0},
                                           PenaltyCase{"Nothing", 0, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ProgressionTest, AReviveAfterABossFightCostsNothingAndReturnsToTheField) {
  GameManager::boss_mode = true;
  Player().level = 90;
  Player().exp = 300000;
  Player().current_hp = 0;
  death->ReviveButton();
  EXPECT_EQ(Player().exp, 300000);
  EXPECT_EQ(Player().current_hp, Player().total_hp);
  // The flag is static, so destroying the scene's objects does not clear it; the revive has to,
  // and this is checked before the reload runs.
  EXPECT_FALSE(GameManager::boss_mode);
  Frame();
  EXPECT_TRUE(Reloaded());
}

TEST_F(ProgressionTest, ATalismanReviveCostsNoExperienceAndOneTalisman) {
  Player().level = 90;
  Player().exp = 300000;
  Player().current_hp = 0;
  // The count is set on a copy, so the catalog entry keeps its own.
  ItemData talismans = data->item_dict.at(DeathManager::TALISMAN_CODE).DeepCopy();
  talismans.count = 2;
  data->inventory_data.item_dict.Add(DeathManager::TALISMAN_CODE, talismans);
  death->ItemButton();
  EXPECT_EQ(Player().exp, 300000);
  EXPECT_EQ(Player().current_hp, Player().total_hp);
  EXPECT_EQ(data->inventory_data.item_dict.at(DeathManager::TALISMAN_CODE).count, 1);
  EXPECT_TRUE(Saved());
  Frame();
  EXPECT_TRUE(Reloaded());
}

TEST_F(ProgressionTest, TheLastTalismanLeavesTheInventory) {
  data->inventory_data.item_dict.Add(DeathManager::TALISMAN_CODE,
                                     data->item_dict.at(DeathManager::TALISMAN_CODE).DeepCopy());
  death->ItemButton();
  // Using up the last one removes the entry instead of leaving it with a count of 0.
  EXPECT_FALSE(data->inventory_data.item_dict.ContainsKey(DeathManager::TALISMAN_CODE));
}

struct NoTalismanCase {
  const char* name;
  bool boss_mode;
  int held;  // -1: no entry at all
  // Outside a boss fight the press is heard although nobody is revived; during one it stays
  // silent.
  bool pop_sound;
};

class NoTalismanReviveTest : public ProgressionTest, public ::testing::WithParamInterface<NoTalismanCase> {};

TEST_P(NoTalismanReviveTest, TheTalismanButtonDoesNothingWithoutOneOrAfterABossFight) {
  const NoTalismanCase& c = GetParam();
  GameManager::boss_mode = c.boss_mode;
  Player().current_hp = 0;
  if (c.held >= 0) {
    ItemData talismans = data->item_dict.at(DeathManager::TALISMAN_CODE).DeepCopy();
    talismans.count = c.held;
    data->inventory_data.item_dict.Add(DeathManager::TALISMAN_CODE, talismans);
  }
  death->ItemButton();
  EXPECT_EQ(Player().current_hp, 0);
  EXPECT_EQ(PlayCount(clips::kPopOpen), c.pop_sound ? 1 : 0);
  // A stack at 0 keeps its entry: the refusal must neither remove it nor take the count below 0.
  // With no entry there is nothing to look up.
  if (c.held >= 0) {
    EXPECT_EQ(data->inventory_data.item_dict.at(DeathManager::TALISMAN_CODE).count, c.held);
  }
  EXPECT_EQ(GameManager::boss_mode, c.boss_mode);
  EXPECT_FALSE(Saved());
  Frame();
  EXPECT_FALSE(Reloaded());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoTalismanReviveTest,
                         ::testing::Values(NoTalismanCase{"NoneHeld", false, -1, true},
                                           NoTalismanCase{"AnEmptiedStack", false, 0, true},
                                           NoTalismanCase{"InABossFight", true, 3, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace dotori::progression_test
