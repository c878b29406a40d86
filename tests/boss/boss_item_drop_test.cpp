/*
 * Checks what a killed boss drops, first as a bare roll over the real catalogs and then as objects
 * in the scene. The statistical tests roll hundreds or thousands of kills from a fixed seed and
 * check bounds, rates and the mode from which an item starts to drop. Others replace the random
 * source, so that a single roll has a known result. The last one raises the drop event and
 * compares the objects in the drop folder with a roll made from the same fixed draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boss/boss_drop_roll.h"
#include "boss/boss_item_drop.h"
#include "boss_fixture.h"
#include "field/drop_names.h"
#include "platform/core/random.h"

namespace dotori::boss_test {
namespace {

constexpr int kBluePotion = 3;
constexpr int kCheapBook = 2001;
constexpr int kGreatBook = 2004;
constexpr int kReturnScroll = 1010;
constexpr int kGoldenKey = 3003;

// The registry with every catalog, from the real main scene.
class BossDropRollTest : public BossSceneTest {
 protected:
  void SetUp() override {
    LoadField();
    // Seeding after the load gives each test the same sequence, whatever number of draws the load
    // itself used up.
    engine::Random::Seed(7);
  }
};

TEST_F(BossDropRollTest, AnEasyKillAlwaysDropsPotionsBooksAndGold) {
  for (int kill = 0; kill < 300; ++kill) {
    const BossDropRoll roll = boss_drop::Roll(data(), 0);
    EXPECT_GE(roll.gold_piles, 2);
    EXPECT_LE(roll.gold_piles, 4);
    const int potions = roll.CountOf(kBluePotion);
    EXPECT_GE(potions, 10);
    EXPECT_LE(potions, 30);
    EXPECT_EQ(potions % 10, 0);
    EXPECT_GE(roll.CountOf(kCheapBook), 1);
    EXPECT_LE(roll.CountOf(kCheapBook), 3);
    EXPECT_EQ(roll.CountOf(kReturnScroll), 0) << "from mode 1 only";
    EXPECT_EQ(roll.CountOf(kGreatBook), 0) << "from mode 3 only";
  }
}

// Expected results for one mode. A true flag means the item must turn up at least once in the 200
// kills, a false one that it must not turn up at all.
struct ModeBounds {
  const char* name;
  int mode;
  int piles_low;
  int piles_high;  // inclusive
  bool return_scroll;
  bool great_book;
};

class BossDropModeTest : public BossDropRollTest, public ::testing::WithParamInterface<ModeBounds> {};

TEST_P(BossDropModeTest, PilesAndLowestModesHold) {
  const ModeBounds& c = GetParam();
  bool saw_return = false;
  bool saw_great = false;
  for (int kill = 0; kill < 200; ++kill) {
    const BossDropRoll roll = boss_drop::Roll(data(), c.mode);
    EXPECT_GE(roll.gold_piles, c.piles_low);
    EXPECT_LE(roll.gold_piles, c.piles_high);
    saw_return = saw_return || roll.CountOf(kReturnScroll) > 0;
    saw_great = saw_great || roll.CountOf(kGreatBook) > 0;
    for (const BossDropRoll::Drop& drop : roll.drops) {
      // Drops of type 1 must have a count of exactly 1 in each mode, while other drops may come in
      // larger numbers.
      if (drop.type == 1) {
        EXPECT_EQ(drop.count, 1) << "a won piece drops once";
      }
    }
  }
  EXPECT_EQ(saw_return, c.return_scroll);
  EXPECT_EQ(saw_great, c.great_book);
}

INSTANTIATE_TEST_SUITE_P(Modes, BossDropModeTest,
                         ::testing::Values(ModeBounds{"Easy", 0, 2, 4, false, false},
                                           ModeBounds{"Normal", 1, 9, 13, true, false},
                                           ModeBounds{"Hard", 2, 37, 55, true, false},
                                           ModeBounds{"Chaos", 3, 130, 195, true, true},
                                           ModeBounds{"Impossible", 4, 300, 499, true, true}),
                         CaseName<ModeBounds>);

// With 6000 kills about 2100 wins are expected, and the standard deviation of the rate is near
// 0.006, so the 0.02 tolerance is over three deviations wide. Fewer kills would need wider
// tolerances.
TEST_F(BossDropRollTest, TheGoldenKeyWinsThirtyFivePercentAndHalfOfEasyWinsGiveNone) {
  constexpr int kKills = 6000;
  for (int mode = 0; mode < 5; ++mode) {
    int wins = 0;
    int empty_wins = 0;
    int most = 0;
    for (int kill = 0; kill < kKills; ++kill) {
      const BossDropRoll roll = boss_drop::Roll(data(), mode);
      for (const BossDropRoll::Drop& drop : roll.drops) {
        // Wins are found by their entry in the list and not by CountOf, because a win whose count
        // came out as 0 must still be counted as a win.
        if (drop.code != kGoldenKey) continue;
        ++wins;
        empty_wins += drop.count == 0 ? 1 : 0;
        most = std::max(most, drop.count);
      }
    }
    EXPECT_NEAR(static_cast<double>(wins) / kKills, 0.35, 0.02) << mode;
    // In mode 0 the count is 0 or 1, so half the wins are empty; in mode 4 it runs from 0 to 5.
    EXPECT_EQ(most, mode + 1) << "counts cover [0, mode + 2)";
    if (mode == 0) {
      EXPECT_NEAR(static_cast<double>(empty_wins) / wins, 0.5, 0.04);
    }
  }
}

TEST_F(BossDropRollTest, ARollBelowTheChanceWins) {
  // Every roll answers 34 (under the key's 35) and every count its lowest.
  engine::Random::SetOverride({[](int a, int b) { return b == 100 ? 34 : a; }, nullptr});
  BossDropRoll roll = boss_drop::Roll(data(), 1);
  bool key = false;
  // The key's count is 0 here, the lowest of its range, so only the presence of its entry shows
  // the win.
  for (const BossDropRoll::Drop& drop : roll.drops) key = key || drop.code == kGoldenKey;
  EXPECT_TRUE(key);
  engine::Random::SetOverride({[](int a, int b) { return b == 100 ? 35 : a; }, nullptr});
  roll = boss_drop::Roll(data(), 1);
  key = false;
  for (const BossDropRoll::Drop& drop : roll.drops) key = key || drop.code == kGoldenKey;
  EXPECT_FALSE(key);
  engine::Random::ClearOverride();
}

TEST_F(BossDropRollTest, TheDropLandsAsNamedObjectsInTheDropFolder) {
  GameObject& folder = Object(drop_names::kDropFolder);
  auto* rewards = Object(boss_names::kBossItemDrop).GetComponent<BossItemDrop>();
  ASSERT_NE(rewards, nullptr);
  // The event carries only a position, so the mode comes from this static; it has to match the 0
  // given to Roll below.
  GameManager::boss_index = 0;
  // Objects already in the folder are skipped by starting the later loop at this index.
  const std::size_t before = folder.ChildCount();
  // Every integer draw its lowest: the drops' own throws draw too, and must not change the roll.
  engine::Random::SetOverride({[](int a, int) { return a; }, nullptr});
  const BossDropRoll expected = boss_drop::Roll(data(), 0);
  BossController::BossItemDrop.Raise(Vec2{1.0f, -3.0f});
  engine::Random::ClearOverride();
  EXPECT_EQ(expected.CountOf(kBluePotion), 10);
  EXPECT_EQ(rewards->drop_gold_count, expected.gold_piles);
  int gold = 0;
  int potions = 0;
  for (std::size_t i = before; i < folder.ChildCount(); ++i) {
    const GameObject& drop = folder.Child(i);
    // Gold is told apart by its tag, other drops by a name equal to their item code.
    if (drop.CompareTag(drop_names::kGoldTag)) {
      EXPECT_EQ(drop.name(), "1000");
      ++gold;
    }
    potions += drop.name() == std::to_string(kBluePotion) ? 1 : 0;
  }
  EXPECT_EQ(gold, expected.gold_piles);
  EXPECT_EQ(potions, expected.CountOf(kBluePotion));
  // Each unit of a count becomes its own object, so 10 potions add 10 children, and each gold pile
  // adds one more.
  int total = expected.gold_piles;
  for (const BossDropRoll::Drop& drop : expected.drops) total += drop.count;
  EXPECT_EQ(folder.ChildCount() - before, static_cast<std::size_t>(total));
}

}  // namespace
}  // namespace dotori::boss_test
