/*
 * Checks when a mob's HP bar shows, how full it is and that it never appears mirrored. Hits are
 * sent to a spawned mob, and the bar object's active flag and the x scale of its fill are read
 * back. The timing tests look just before and just after the three-second limit, so a change to
 * that wait shows up in either direction.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "field/mob_hp_bar.h"
#include "mob_fixture.h"

namespace dotori::mob_test {
namespace {

class MobHpBarTest : public MobTest {
 protected:
  // The caller must have run BuildField, as Row() reads the catalog it makes. Returns a mob that
  // is ready to take a hit.
  GameObject& MobWithHp(int hp) {
    Row().total_hp = hp;
    Row().remain_hp = hp;
    GameObject& mob = Spawn();
    Seconds(0.6f);  // past the first hit term
    return mob;
  }
  static float FillShare(GameObject& mob) { return HpBarOf(mob).FindChild("gage_fill")->localScale().x; }
};

TEST_F(MobHpBarTest, HiddenUntilTheFirstHitThenShowsTheShareLeft) {
  BuildField();
  GameObject& mob = MobWithHp(10);
  EXPECT_FALSE(HpBarOf(mob).activeSelf());
  Hit(mob, 3);
  EXPECT_TRUE(HpBarOf(mob).activeSelf());
  EXPECT_FLOAT_EQ(FillShare(mob), 0.7f);
}

TEST_F(MobHpBarTest, AHitThatTakesTheLastHpHidesTheBarAtOnce) {
  BuildField();
  GameObject& mob = MobWithHp(2);
  Hit(mob, 1);
  ASSERT_TRUE(HpBarOf(mob).activeSelf());
  EXPECT_FLOAT_EQ(FillShare(mob), 0.5f);
  // Long enough for the next hit to be accepted, yet short of three seconds, so the bar is still
  // up when the kill comes.
  Seconds(0.6f);
  // One left, and the hit takes more than that.
  Hit(mob, 5);
  EXPECT_FALSE(HpBarOf(mob).activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(HpBarOf(mob).activeSelf());
}

TEST_F(MobHpBarTest, HidesThreeSecondsAfterTheLastHit) {
  BuildField();
  GameObject& mob = MobWithHp(100);
  Hit(mob, 1);
  Seconds(2.9f);
  EXPECT_TRUE(HpBarOf(mob).activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(HpBarOf(mob).activeSelf());
}

TEST_F(MobHpBarTest, ASecondHitWithinThreeSecondsRestartsTheWait) {
  BuildField();
  GameObject& mob = MobWithHp(100);
  Hit(mob, 1);
  Seconds(2.0f);
  Hit(mob, 1);
  // The first hit's wait would have ended here.
  Seconds(1.5f);
  // 3.5 seconds after the first hit but 1.5 after the second. The bar must last until 5.0, so it
  // is up at 4.9 and gone at 5.1.
  EXPECT_TRUE(HpBarOf(mob).activeSelf());
  Seconds(1.4f);
  EXPECT_TRUE(HpBarOf(mob).activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(HpBarOf(mob).activeSelf());
}

TEST_F(MobHpBarTest, AnotherHitAfterTheBarHidShowsItAgain) {
  BuildField();
  GameObject& mob = MobWithHp(100);
  Hit(mob, 10);
  Seconds(3.2f);
  ASSERT_FALSE(HpBarOf(mob).activeSelf());
  Hit(mob, 10);
  EXPECT_TRUE(HpBarOf(mob).activeSelf());
  // Hiding the bar restores no HP: two hits of 10 leave 80 of 100.
  EXPECT_FLOAT_EQ(FillShare(mob), 0.8f);
}

struct FacingCase {
  bool highest_roll;
};

void PrintTo(const FacingCase& c, std::ostream* os) { *os << (c.highest_roll ? "facing left" : "facing right"); }

class HpBarFacingTest : public MobHpBarTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(HpBarFacingTest, TheBarIsNeverMirroredWhicheverWayTheMobFaces) {
  BuildField(2);
  RollRecorder rolls;
  rolls.highest = GetParam().highest_roll;
  // Installed before the spawn, so that the integer draws of the new mob already get the forced
  // answer.
  rolls.Install();
  GameObject& mob = MobWithHp(100);
  Hit(mob, 1);
  const float facing = mob.localScale().x;
  Frames(1);
  // lossyScale includes the mob's own scale, so the bar has to cancel the sign its parent flips
  // when turning.
  EXPECT_GT(HpBarOf(mob).lossyScale().x, 0.0f);
  // Walk until the mob has turned (5 units a second; a line is at most 9 away).
  for (int i = 0; i < 300 && mob.localScale().x == facing; ++i) Frames(1);
  // The loop also ends after 300 frames; this tells a mob that never turned from one that did.
  ASSERT_NE(mob.localScale().x, facing);
  Frames(1);
  EXPECT_GT(HpBarOf(mob).lossyScale().x, 0.0f);
  EXPECT_FLOAT_EQ(std::fabs(HpBarOf(mob).lossyScale().x), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Facings, HpBarFacingTest, ::testing::Values(FacingCase{false}, FacingCase{true}));

}  // namespace
}  // namespace dotori::mob_test
