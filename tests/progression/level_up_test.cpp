/*
 * Checks what a level-up gives and when it may happen. Some tests call LevelUp directly to look at
 * the gains, the cap, the effect and the review request; others raise MobHit::LevelUp to check the
 * path through the subscription, including the minimum gap and a disabled manager. Player().exp
 * has to cover the current level's requirement first, which is why tests set it from
 * Requirement().
 */
#include <string>

#include "field/mob_hit.h"
#include "progression_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::progression_test {
namespace {

// With n rebirths the gains are 4 + n points, 1 + n defence and 20 + 10n HP: 3 rebirths give 7, 4
// and 50.
struct GainCase {
  int rebirth_count;
  int stat_points;
  int defence;
  int hp;
};

class LevelUpGainTest : public ProgressionTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(LevelUpGainTest, EachRebirthAddsAPointADefenceAndTenHpToTheGains) {
  const GainCase& c = GetParam();
  prefs->rebirth_count = c.rebirth_count;
  Player().level = 30;
  Player().exp = Requirement(30) + 123;
  Player().remain_sp = 5;
  Player().defense_power = 40;
  Player().total_hp = 700;
  Player().current_hp = 1;
  // Nothing may be stored yet, or the Saved() check after the level-up would prove nothing.
  ASSERT_FALSE(Saved());

  level_up->LevelUp();
  EXPECT_EQ(Player().level, 31);
  // Experience beyond the requirement carries over.
  EXPECT_EQ(Player().exp, 123);
  EXPECT_EQ(Player().remain_sp, 5 + c.stat_points);
  EXPECT_EQ(Player().defense_power, 40 + c.defence);
  EXPECT_EQ(Player().total_hp, 700 + c.hp);
  EXPECT_EQ(Player().current_hp, Player().total_hp);
  EXPECT_EQ(PlayCount(clips::kLevelUp), 1);
  EXPECT_TRUE(Saved());
  EXPECT_FALSE(review->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(RebirthCounts, LevelUpGainTest,
                         ::testing::Values(GainCase{0, 4, 1, 20}, GainCase{1, 5, 2, 30}, GainCase{3, 7, 4, 50},
                                           GainCase{8, 12, 9, 100}));

TEST_F(ProgressionTest, ReachingTheRequirementExactlyLeavesNoExperience) {
  Player().exp = Requirement(1);
  level_up->LevelUp();
  EXPECT_EQ(Player().level, 2);
  EXPECT_EQ(Player().exp, 0);
}

TEST_F(ProgressionTest, LevelUpsAreAtLeastTwoSecondsApart) {
  Player().level = 10;
  // Enough for three level-ups in a row, so the refused one is held back by time and not by
  // missing experience. After two of them Requirement(12) is left.
  Player().exp = Requirement(10) + Requirement(11) + Requirement(12);
  MobHit::LevelUp.Raise();
  EXPECT_EQ(Player().level, 11);
  Seconds(1.0f);
  MobHit::LevelUp.Raise();
  EXPECT_EQ(Player().level, 11);
  EXPECT_EQ(PlayCount(clips::kLevelUp), 1);
  // Together with the first second this makes 2.1 seconds since the level-up, just past the gap.
  Seconds(1.1f);
  MobHit::LevelUp.Raise();
  EXPECT_EQ(Player().level, 12);
  EXPECT_EQ(Player().exp, Requirement(12));
}

TEST_F(ProgressionTest, TheLastLevelUpReachesTwoHundredWithTheUsualGains) {
  Player().level = 199;
  Player().exp = Requirement(199) + 5;
  Player().remain_sp = 0;
  Player().total_hp = 4000;
  level_up->LevelUp();
  EXPECT_EQ(Player().level, PlayerData::MAX_LEVEL);
  EXPECT_EQ(Player().exp, 5);
  EXPECT_EQ(Player().remain_sp, 4);
  EXPECT_EQ(Player().total_hp, 4020);
}

TEST_F(ProgressionTest, TheGainsStopAtTheFiguresCap) {
  Player().exp = Requirement(1);
  Player().defense_power = PlayerData::MAX_INTEGER;
  // A gain of 20 would pass the cap by 15, so the total must stop at the cap and the refilled HP
  // with it.
  Player().total_hp = PlayerData::MAX_INTEGER - 5;
  level_up->LevelUp();
  EXPECT_EQ(Player().defense_power, PlayerData::MAX_INTEGER);
  EXPECT_EQ(Player().total_hp, PlayerData::MAX_INTEGER);
  EXPECT_EQ(Player().current_hp, PlayerData::MAX_INTEGER);
}

TEST_F(ProgressionTest, TheEffectAppearsAboveTheCharacterAndGoesAway) {
  Player().exp = Requirement(1);
  level_up->LevelUp();
  GameObject* effect = scene.Find("levelup");
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->position().x, kCharacterAt.x);
  EXPECT_FLOAT_EQ(effect->position().y, kCharacterAt.y + LevelUpManager::EFFECT_HEIGHT);
  Seconds(2.0f);
  // Searched for again by name, because the earlier pointer must not be used once the effect is
  // destroyed.
  EXPECT_EQ(scene.Find("levelup"), nullptr);
}

struct ReviewCase {
  // The level before the level-up: 8 leads to 9 and asks, while 9 leads to 10 and does not.
  int from_level;
  bool asks;
};

class ReviewTest : public ProgressionTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewTest, ReachingLevelNineOrNineteenAsksForAReview) {
  Player().level = GetParam().from_level;
  Player().exp = Requirement(GetParam().from_level);
  level_up->LevelUp();
  EXPECT_EQ(review->activeSelf(), GetParam().asks);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReviewTest,
                         ::testing::Values(ReviewCase{7, false}, ReviewCase{8, true}, ReviewCase{9, false},
                                           ReviewCase{18, true}, ReviewCase{19, false}, ReviewCase{28, false}));

TEST_F(ProgressionTest, ADisabledManagerHearsNoLevelUp) {
  Player().exp = Requirement(1);
  // Disabling must end the subscription's effect, since the event is raised regardless of who
  // listens.
  level_up->SetEnabled(false);
  MobHit::LevelUp.Raise();
  EXPECT_EQ(Player().level, 1);
}

}  // namespace
}  // namespace dotori::progression_test
