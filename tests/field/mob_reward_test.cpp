/*
 * Kills one mob per case and compares what the kill pays with results worked out by hand.
 * Experience and the kill count go straight into the player's data, gold leaves as a coin event,
 * and a level reached is only announced. Each test first shapes the mob's row, then the player's
 * numbers and the stored rates, and ends with a single killing hit. The tables therefore pin the
 * order in which rates are multiplied and fractions dropped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mob_fixture.h"

namespace dotori::mob_test {
namespace {

class MobRewardTest : public MobTest {
 protected:
  // Builds the field hunting `kind` with a one-hit mob paying `reward_exp` and `reward_gold`.
  void Prepare(int kind, int reward_exp, int reward_gold) {
    // Build first, then edit the row: Kill() spawns the mob later, so the mob starts with these
    // numbers.
    BuildField(kind);
    Row().total_hp = 1;
    Row().remain_hp = 1;
    Row().reward_exp = reward_exp;
    Row().reward_gold = reward_gold;
  }
  // A failed ASSERT in a helper returns only from the helper, so the calling test still runs its
  // own checks afterwards.
  void Kill() {
    GameObject& mob = Spawn();
    Seconds(0.6f);
    Hit(mob, 1);
    ASSERT_EQ(events->Count("MobDie"), 1);
  }
};

// The bonuses add up to one multiplier, which is applied after the kind's own rate.
struct ExpCase {
  std::string name;
  int kind;
  int reward_exp;
  int my_dex;
  float exp_rate;
  int time_attack_record;
  int rebirth_count;
  std::int64_t gained;
};

class ExpRewardTest : public MobRewardTest, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(ExpRewardTest, PaysTheMultipliedExperience) {
  const ExpCase& c = GetParam();
  Prepare(c.kind, c.reward_exp, 10);
  data->player_data.level = 150;  // far from the next level
  data->player_data.my_dex = c.my_dex;
  // The two counters start at different values, so a gain written to the wrong one shows up.
  data->player_data.exp = 1000;
  data->player_data.total_exp = 2000;
  prefs->exp_rate = c.exp_rate;
  prefs->time_attack_record = c.time_attack_record;
  prefs->rebirth_count = c.rebirth_count;
  Kill();
  EXPECT_EQ(data->player_data.exp, 1000 + c.gained);
  EXPECT_EQ(data->player_data.total_exp, 2000 + c.gained);
  EXPECT_EQ(data->record_data.mob_kill_count, 1);
}

// Gained = reward × kind rate × (DEX / 1000 + exp_rate + record / 100 + rebirths / 4), fraction
// dropped. OneRebirth: 10 × 1.25 = 12.5 pays 12. BlueKindPotion: 10 × 1.4 × 3 = 42.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpRewardTest,
    ::testing::Values(
        ExpCase{"Plain", 1, 10, 0, 1.0f, 0, 0, 10}, ExpCase{"Potion", 1, 10, 0, 3.0f, 0, 0, 30},
        ExpCase{"EightRebirths", 1, 10, 0, 1.0f, 0, 8, 30},
        // A quarter per rebirth, not a whole one per four.
        ExpCase{"OneRebirth", 1, 10, 0, 1.0f, 0, 1, 12},
        // 0.1 % per DEX point: 250 points are a quarter more.
        ExpCase{"Dex", 1, 10, 250, 1.0f, 0, 0, 12}, ExpCase{"ThousandDex", 1, 10, 1000, 1.0f, 0, 0, 20},
        // 1 % per time-attack stage.
        ExpCase{"Record", 1, 10, 0, 1.0f, 50, 0, 15}, ExpCase{"RecordSeven", 1, 100, 0, 1.0f, 7, 0, 107},
        // Everything at once: 0.5 + 3 + 0.25 + 0.25.
        ExpCase{"AllTogether", 1, 10, 500, 3.0f, 25, 1, 40},
        // The kind's own rate comes first: blue 1.4, yellow 0.7.
        ExpCase{"BlueKind", 4, 10, 0, 1.0f, 0, 0, 14}, ExpCase{"YellowKind", 7, 10, 0, 1.0f, 0, 0, 7},
        ExpCase{"BlueKindPotion", 4, 10, 0, 3.0f, 0, 0, 42}),
    CaseName<ExpCase>);

struct GoldCase {
  std::string name;
  int kind;
  int reward_gold;
  float gold_rate;
  int gold_percent;
  bool highest;
  int roll_from;  // the gold draw: [from, to)
  int roll_to;
  // The rolled gold × (1 + gold_percent / 100), fraction dropped: a roll of 23 with 50 percent is
  // 34.5 and pays 34.
  int coin;
};

class GoldRewardTest : public MobRewardTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GoldRewardTest, DropsACoinOfTheRolledGoldWithTheGoldBonus) {
  const GoldCase& c = GetParam();
  Prepare(c.kind, 1, c.reward_gold);
  prefs->gold_rate = c.gold_rate;
  data->player_data.gold_percent = c.gold_percent;
  data->player_data.gold = 500;
  RollRecorder rolls;
  rolls.highest = c.highest;
  // Installed before the kill, so the recorder also sees draws made while the mob spawns.
  rolls.Install();
  Kill();
  ASSERT_FALSE(rolls.draws.empty());
  // The gold draw has to be the last one of the kill; earlier draws, such as the facing at spawn,
  // are skipped by taking back().
  EXPECT_EQ(rolls.draws.back().a, c.roll_from);
  EXPECT_EQ(rolls.draws.back().b, c.roll_to);
  ASSERT_EQ(events->Count("GoldDrop"), 1);
  EXPECT_EQ(events->Last("GoldDrop")->amount, c.coin);
  // The coin is paid when it is picked up, not here.
  EXPECT_EQ(data->player_data.gold, 500);
}

// The upper bound is 1.2 times the gold after its rates, truncated: 20 gives 24, 15 gives 18, 7
// gives 8 (from 8.4) and 1 gives 1, which leaves an empty range that must still pay 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoldRewardTest,
    ::testing::Values(
        GoldCase{"Lowest", 1, 20, 1.0f, 0, false, 20, 24, 20}, GoldCase{"Highest", 1, 20, 1.0f, 0, true, 20, 24, 23},
        // With half again as gold bonus: R × 1.5 truncated, 30 to 34.
        GoldCase{"BonusLowest", 1, 20, 1.0f, 50, false, 20, 24, 30},
        GoldCase{"BonusHighest", 1, 20, 1.0f, 50, true, 20, 24, 34},
        GoldCase{"StoredRate", 1, 20, 2.0f, 0, true, 40, 48, 47},
        // The kind's rate first: yellow 1.5 makes 10 into 15, blue 0.7 makes it 7.
        GoldCase{"YellowKind", 7, 10, 1.0f, 0, true, 15, 18, 17}, GoldCase{"BlueKind", 4, 10, 1.0f, 0, true, 7, 8, 7},
        // One gold draws over [1, 1).
        GoldCase{"OneGold", 1, 1, 1.0f, 0, true, 1, 1, 1}),
    CaseName<GoldCase>);

// The reward of 30 overshoots both caps: the total is 9 short of its cap and the current
// experience 5 short.
TEST_F(MobRewardTest, ExperienceStopsAtItsCaps) {
  Prepare(1, 30, 10);
  data->player_data.level = 150;
  data->player_data.total_exp = 999999990;
  data->player_data.exp = PlayerData::MAX_LONG - 5;
  Kill();
  EXPECT_EQ(data->player_data.total_exp, 999999999);
  EXPECT_EQ(data->player_data.exp, PlayerData::MAX_LONG);
}

// The multiplier is about 501 million (500 million from rebirths, 1 million from DEX), so the gain
// is about 4 × 10^12, far beyond a 32-bit integer. It must be limited without wrapping on the way.
TEST_F(MobRewardTest, AHugeMultiplierStillEndsAtTheCaps) {
  Prepare(1, 8000, 10);
  data->player_data.level = 150;
  data->player_data.my_dex = 999999999;
  prefs->rebirth_count = 2000000000;
  Kill();
  EXPECT_EQ(data->player_data.total_exp, 999999999);
  EXPECT_EQ(data->player_data.exp, PlayerData::MAX_LONG);
}

struct LevelCase {
  std::string name;
  int level;
  std::int64_t exp_before;  // -1: the level's requirement minus the kill's 10
  bool levels_up;
};

class LevelUpTest : public MobRewardTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelUpTest, RaisedWhenTheExperienceReachesTheLevelsRequirementBelowTheLastLevel) {
  const LevelCase& c = GetParam();
  Prepare(1, 10, 10);
  data->player_data.level = c.level;
  // The requirement is looked up only for -1, so the level 200 rows never touch the dictionary
  // here.
  data->player_data.exp = c.exp_before >= 0 ? c.exp_before : data->exp_dict.at(c.level) - 10;
  Kill();
  EXPECT_EQ(events->Count("LevelUp"), c.levels_up ? 1 : 0);
  // Leveling up is the listener's; the kill only announces it.
  EXPECT_EQ(data->player_data.level, c.level);
}

// Level 1 needs 15: 5 + 10 reaches it, 4 + 10 does not. At level 200 no amount of experience
// raises the event.
INSTANTIATE_TEST_SUITE_P(Cases, LevelUpTest,
                         ::testing::Values(LevelCase{"ReachesExactly", 1, 5, true}, LevelCase{"OneShort", 1, 4, false},
                                           LevelCase{"Passes", 1, 100, true}, LevelCase{"Level199", 199, -1, true},
                                           LevelCase{"Level200Empty", 200, 0, false},
                                           LevelCase{"Level200Full", 200, 999999999990, false}),
                         CaseName<LevelCase>);

}  // namespace
}  // namespace dotori::mob_test
