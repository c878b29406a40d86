/*
 * Tests the boss fight: the numbers of each mode, the change of phase, hits, death, walking,
 * minion waves, falling obstacles and the damage formulas. Scene tests first load a fight for a
 * mode, then make the boss, and then advance time or call it directly, reading results from
 * recorded events and from the game, preference and store data. Remaining HP and the HP, damage
 * and speed figures are static members of the controller, so they outlive any one boss; a test
 * without a scene has to fill in what it reads. Tests that depend on chance fix the random source
 * by a seed or an override.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "boss/boss_attack_collider.h"
#include "boss/boss_cool_down.h"
#include "boss/boss_obstacle.h"
#include "field/mob_hit.h"
#include "boss_fixture.h"
#include "platform/core/random.h"
#include "shell/audio_clip_names.h"

namespace dotori::boss_test {
namespace {

// One row of the mode table. The mode also serves as the index into the controller's HP and damage
// arrays.
struct ModeCase {
  const char* name;
  int mode;
  int hp;
  int damage;
  float speed;
  // An index into the minion levels, not a level: index 5 of mode 1 gives level 50 minions.
  int minion_level_index;
};

class BossModeTest : public BossSceneTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(BossModeTest, InitSetsTheModesNumbers) {
  const ModeCase& c = GetParam();
  LoadBossFight(c.mode);
  MakeBoss();
  // A new boss starts at the full HP of its mode.
  EXPECT_EQ(BossController::remain_hp, c.hp);
  EXPECT_EQ(BossController::boss_hp[static_cast<std::size_t>(c.mode)], c.hp);
  EXPECT_EQ(BossController::boss_damage[static_cast<std::size_t>(c.mode)], c.damage);
  EXPECT_FLOAT_EQ(BossController::boss_speed, c.speed);
}

TEST_P(BossModeTest, AWaveSetsTheModesMinionLevelButNotTheStoredOne) {
  const ModeCase& c = GetParam();
  LoadBossFight(c.mode);
  MakeBoss().GenMob();
  EXPECT_EQ(game().mob_level_index, c.minion_level_index);
  // The wave changes the level index of the running game only. The saved preference stays at 0, so
  // the player's own choice outlasts the fight.
  EXPECT_EQ(prefs().mob_level, 0);
}

// The largest HP, 1,500,000,000, still fits a 32-bit int, whose top is 2,147,483,647.
INSTANTIATE_TEST_SUITE_P(Modes, BossModeTest,
                         ::testing::Values(ModeCase{"Easy", 0, 3000, 200, 1.0f, 2},
                                           ModeCase{"Normal", 1, 80000, 800, 2.0f, 5},
                                           ModeCase{"Hard", 2, 1200000, 4000, 3.0f, 7},
                                           ModeCase{"Chaos", 3, 27000000, 25000, 4.0f, 10},
                                           ModeCase{"Impossible", 4, 1500000000, 130000, 5.0f, 13}),
                         CaseName<ModeCase>);

// One phase check: the HP left in a mode and the phase it must give. The remaining HP may be
// negative after an overkill.
struct PhaseCase {
  const char* name;
  int mode;
  int remaining;
  int phase;
};

class BossPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(BossPhaseTest, PhaseTwoBelowSeventyPercentInModesOneToFour) {
  const PhaseCase& c = GetParam();
  // No boss is made here, so the full HP values are set by hand; otherwise the result would depend
  // on what earlier tests left in the static array.
  BossController::boss_hp = {3000, 80000, 1200000, 27000000, 1500000000};
  EXPECT_EQ(BossController::PhaseFor(c.mode, c.remaining), c.phase);
}

// The limit itself still counts as phase 1: 70% of 80,000 is 56,000, and phase 2 begins at 55,999.
// For Chaos the limit is 18,900,000. Floats of that size are 2 apart, so 18,899,999 falls halfway
// between two of them and rounds up to the limit, while 18,899,998 is held exactly. Mode 0 stays
// in phase 1 at any HP.
INSTANTIATE_TEST_SUITE_P(Remaining, BossPhaseTest,
                         ::testing::Values(PhaseCase{"EasyNearlyDead", 0, 1, 1},
                                           PhaseCase{"EasyOverkilled", 0, -500, 1},
                                           PhaseCase{"NormalAtExactlySeventyPercent", 1, 56000, 1},
                                           PhaseCase{"NormalJustBelow", 1, 55999, 2},
                                           PhaseCase{"HardFull", 2, 1200000, 1}, PhaseCase{"HardBelow", 2, 839999, 2},
                                           // 18,899,999 is 18,900,000 in single precision.
                                           PhaseCase{"ChaosOneBelowRoundsToSeventyPercent", 3, 18899999, 1},
                                           PhaseCase{"ChaosTwoBelow", 3, 18899998, 2},
                                           PhaseCase{"ImpossibleAtSeventyPercent", 4, 1050000000, 1},
                                           PhaseCase{"ImpossibleFarBelow", 4, 1000, 2}),
                         CaseName<PhaseCase>);

class BossFightTest : public BossSceneTest {};

TEST_F(BossFightTest, AHitIsRaisedByTheBossDamagePercentage) {
  LoadBossFight(1);
  BossController& boss = MakeBoss();
  BossEvents& events = Events();
  data().player_data.boss_damage = 30;
  // Lets the hit term since creation pass, or the hit would be ignored.
  RunFor(0.5f);
  boss.HitDamage(Hit(1000));
  EXPECT_EQ(BossController::remain_hp, 80000 - 1300);
  ASSERT_EQ(events.damages.size(), 1u);
  EXPECT_FALSE(events.damages[0].is_player);
  EXPECT_EQ(events.damages[0].damage, 1300);
  ASSERT_EQ(events.gages.size(), 1u);
  // The gauge event carries full HP first and remaining HP second: 80,000 - 1,300 = 78,700.
  EXPECT_EQ(events.gages[0], (std::pair<int, int>{80000, 78700}));
}

TEST_F(BossFightTest, OneHitPerHitTermWhateverTouchesIt) {
  LoadBossFight(1);
  BossController& boss = MakeBoss();
  BossEvents& events = Events();
  // Created one frame ago: the first hit needs its term since creation.
  boss.HitDamage(Hit(100));
  EXPECT_EQ(BossController::remain_hp, 80000);
  EXPECT_FLOAT_EQ(boss.HIT_TERM, 0.5f);
  RunFor(0.5f);
  // Two attack areas in the same step.
  boss.HitDamage(Hit(100));
  // No time has passed since the hit before it, so this one is dropped: HP falls by 100 once and
  // one damage event is recorded.
  boss.HitDamage(Hit(100));
  EXPECT_EQ(BossController::remain_hp, 79900);
  EXPECT_EQ(events.damages.size(), 1u);
  // A lingering skill's short term is heard, and its record becomes the hit term.
  RunFor(0.1f);
  // Only 0.1 s has passed, too little for the 0.5 s term, but the hit brings its own term of 0.1 s
  // and is accepted.
  boss.HitDamage(Hit(100, 0.1f));
  EXPECT_EQ(BossController::remain_hp, 79800);
  EXPECT_FLOAT_EQ(boss.HIT_TERM, 0.1f);
}

TEST_F(BossFightTest, TheKillingBlowClearsTheCoolDownCountsTheKillAndOpensTheExitOnce) {
  LoadBossFight(2);
  BossController& boss = MakeBoss();
  BossEvents& events = Events();
  // Set by hand so that the kill has something to clear.
  game().boss_life = true;
  const int kills = data().record_data.bos_kill_count;
  RunFor(0.5f);
  BossController::remain_hp = 50;
  // Forgets earlier sounds, so the count below covers the kill alone.
  audio().ClearPlays();
  boss.HitDamage(Hit(80));
  // A second area touching in the killing step finds nothing.
  boss.HitDamage(Hit(80, 0.0f));
  // 50 - 80 = -30: HP is not held at zero. The second hit carries a term of 0, so the term would
  // not stop it; had it counted, HP would be lower and the drop and kill counts would be 2.
  EXPECT_EQ(BossController::remain_hp, -30);
  EXPECT_EQ(events.gages.back(), (std::pair<int, int>{1200000, -30}));
  EXPECT_FALSE(game().boss_life);
  // The counter's number is one above the mode, so mode 2 clears boss_wait_time3.
  EXPECT_FLOAT_EQ(prefs().boss_wait_time3, 0.0f);
  EXPECT_GT(prefs().boss_wait_time2, 9999.0f) << "the other modes keep their counters";
  EXPECT_EQ(events.item_drops, 1);
  EXPECT_EQ(data().record_data.bos_kill_count, kills + 1);
  EXPECT_TRUE(Shown(std::string(paths::kHud) + "/" + paths::kBossClearButton));
  EXPECT_EQ(PlayCount(clips::kBuff), 1);
  // Saved at once: the cool-down holds even if the player never presses exit.
  EXPECT_FLOAT_EQ(store().GetFloat("boss_wait_time3", 1.0f), 0.0f);
  // The boss is gone after this frame, so the reference to it must not be used from here on.
  Frame();
  EXPECT_TRUE(BossGone());
}

TEST_F(BossFightTest, WalkingStopsAtTheEdges) {
  LoadBossFight(4);
  BossController& boss = MakeBoss();
  // A motion this long cannot run out during the test, so the boss keeps the direction set below:
  // 1 walks left and 2 walks right.
  boss.motion_time = 1000.0f;
  boss.motion_index = 1;
  RunFor(4.0f);
  const float left = boss.gameObject().position().x;
  EXPECT_LE(left, -BossController::kWalkEdge);
  // The boss may pass the edge by no more than one step. At speed 5 and 60 frames a second that is
  // 5/60, about 0.083; the extra 1e-4 allows for rounding.
  EXPECT_GT(left, -BossController::kWalkEdge - 5.0f / 60.0f - 1e-4f);
  boss.motion_index = 2;
  RunFor(4.0f);
  const float right = boss.gameObject().position().x;
  EXPECT_GE(right, BossController::kWalkEdge);
  EXPECT_LT(right, BossController::kWalkEdge + 5.0f / 60.0f + 1e-4f);
}

TEST_F(BossFightTest, OneWavePerStandingMotionInPhaseTwo) {
  LoadBossFight(3);
  BossController& boss = MakeBoss();
  BossEvents& events = Events();
  // Motion 0 is standing, the motion in which waves are called.
  boss.motion_index = 0;
  boss.motion_time = 1000.0f;
  RunFor(1.0f);
  EXPECT_TRUE(events.mob_gens.empty()) << "phase 1 calls none";
  // 1,000 of 27,000,000 is far below 70%, which puts the boss in phase 2.
  BossController::remain_hp = 1000;
  RunFor(2.0f);
  EXPECT_EQ(boss.boss_phase, 2);
  // Still one wave after two seconds, because the motion has not changed.
  EXPECT_EQ(events.mob_gens.size(), 1u);
  // The next standing motion may call again.
  boss.time = boss.motion_time;
  // Each integer draw now returns its lower bound, so the motion drawn next is standing again.
  engine::Random::SetOverride({[](int a, int) { return a; }, nullptr});
  Frame();
  Frame();
  EXPECT_EQ(boss.motion_index, 0);
  EXPECT_EQ(events.mob_gens.size(), 2u);
}

TEST_F(BossFightTest, TheEasyBossNeverCallsMinionsNorDropsObstacles) {
  LoadBossFight(0);
  BossController& boss = MakeBoss();
  BossEvents& events = Events();
  BossController::remain_hp = 1;
  for (int i = 0; i < 30; ++i) {
    // Put back to standing in each of the 30 rounds, so the boss has 15 seconds of chances to call
    // a wave with 1 HP left.
    boss.motion_index = 0;
    RunFor(0.5f);
  }
  EXPECT_EQ(boss.boss_phase, 1);
  EXPECT_TRUE(events.mob_gens.empty());
  EXPECT_TRUE(events.obstacles.empty());
}

TEST_F(BossFightTest, ObstaclesFallFasterAsTheBossWeakens) {
  LoadBossFight(2);
  MakeBoss();
  BossEvents& events = Events();
  RunFor(12.0f);
  // Every 1.2 s at full HP.
  EXPECT_NEAR(static_cast<double>(events.obstacles.size()), 10.0, 1.0);
  // Emptied so that the next count covers only the faster stretch.
  events.obstacles.clear();
  // Half of 1,200,000. This shortens the interval and, being below 70%, also brings phase 2. Both
  // stretches expect ten drops, 12 / 1.2 and 7 / 0.7, give or take one at the ends.
  BossController::remain_hp = 600000;
  RunFor(7.0f);
  // Every 0.7 s at half.
  EXPECT_NEAR(static_cast<double>(events.obstacles.size()), 10.0, 1.0);
  EXPECT_EQ(events.obstacles.back(), 2) << "the phase rides along";
}

TEST_F(BossFightTest, TheMinionsOfAWaveComeOutBesideTheBoss) {
  LoadBossFight(1);
  BossController& boss = MakeBoss();
  GameObject& folder = Object(field_names::kMobFolder);
  const std::size_t before = folder.ChildCount();
  // Called directly, so neither the phase nor the motion matters here.
  boss.GenMob();
  ASSERT_EQ(folder.ChildCount(), before + 3);
  const Vec2 at = boss.gameObject().position();
  for (std::size_t i = 0; i < 3; ++i) {
    const GameObject& minion = folder.Child(before + i);
    // The three minions stand at offsets -1, 0 and 1 from the boss.
    EXPECT_FLOAT_EQ(minion.position().x, at.x + static_cast<float>(i) - 1.0f);
    EXPECT_TRUE(minion.CompareTag("Mob"));
    // The first wave already at the mode's level (50), not the field's.
    ASSERT_NE(minion.GetComponent<MobHit>(), nullptr);
    EXPECT_EQ(minion.GetComponent<MobHit>()->m_level_data.level, 50);
  }
}

// Counts the obstacle kinds over seeded draws.
std::array<int, 3> KindCounts(int mode, int draws) {
  // A fixed seed makes the draws repeat, so the tolerances of the callers cannot fail by chance on
  // some runs.
  engine::Random::Seed(20261225);
  std::array<int, 3> counts{};
  for (int i = 0; i < draws; ++i) {
    const int kind = BossObstacle::DrawKind(mode);
    EXPECT_GE(kind, 0);
    EXPECT_LT(kind, 3);
    // EXPECT does not end the function, so this guard keeps a wrong kind from indexing outside the
    // array.
    if (kind >= 0 && kind < 3) counts[static_cast<std::size_t>(kind)] += 1;
  }
  return counts;
}

TEST(BossObstacleKinds, HardModeDropsTheRockAndTheBellOnly) {
  const std::array<int, 3> counts = KindCounts(2, 9000);
  EXPECT_EQ(counts[2], 0);
  EXPECT_NEAR(counts[0], 4500, 200);
  EXPECT_NEAR(counts[1], 4500, 200);
}

TEST(BossObstacleKinds, ChaosAndAboveDrawTheBombOnceInNine) {
  for (int mode : {3, 4}) {
    // A first draw of the bomb, one in three, is drawn again and stands only if the bomb comes up
    // once more: 1/3 of 1/3 is 1/9, or 1,000 of 9,000. The other two kinds get 1/3 + 1/9 = 4/9
    // each, or 4,000.
    const std::array<int, 3> counts = KindCounts(mode, 9000);
    EXPECT_NEAR(counts[2], 1000, 100) << mode;
    EXPECT_NEAR(counts[0], 4000, 150) << mode;
    EXPECT_NEAR(counts[1], 4000, 150) << mode;
  }
}

TEST(BossObstacleKinds, ASecondDrawDecidesAfterTheBomb) {
  // Read in order: 2 then 0 gives kind 0, 2 then 2 gives kind 2, and 1 stands at once without a
  // second draw. That uses up all five answers.
  std::vector<int> answers{2, 0, 2, 2, 1};
  std::size_t next = 0;
  engine::Random::SetOverride({[&](int, int) { return answers[next++]; }, nullptr});
  EXPECT_EQ(BossObstacle::DrawKind(3), 0);
  EXPECT_EQ(BossObstacle::DrawKind(4), 2);
  EXPECT_EQ(BossObstacle::DrawKind(3), 1);
  EXPECT_EQ(next, answers.size());
  // -1 means that the mode has no obstacle to drop.
  EXPECT_EQ(BossObstacle::DrawKind(0), -1);
  EXPECT_EQ(BossObstacle::DrawKind(1), -1);
  EXPECT_EQ(next, answers.size()) << "modes 0 and 1 draw nothing";
  // The override refers to local variables, so it must not outlast this test.
  engine::Random::ClearOverride();
}

TEST_F(BossFightTest, PlacedObstaclesCarryTheirTemplatesNameAcrossTheMap) {
  LoadBossFight(3);
  GameObject& folder = Object(boss_names::kObstacleFolder);
  auto* placer = folder.GetComponent<BossObstacle>();
  ASSERT_NE(placer, nullptr);
  // Sixty placements give the random kind and position many chances to leave the allowed names or
  // spread.
  for (int i = 0; i < 60; ++i) placer->RandomGenObstacle(1);
  ASSERT_EQ(folder.ChildCount(), 60u);
  for (std::size_t i = 0; i < folder.ChildCount(); ++i) {
    const GameObject& obstacle = folder.Child(i);
    const std::string& name = obstacle.name();
    EXPECT_TRUE(name == "obstacle01" || name == "obstacle02" || name == "obstacle03") << name;
    EXPECT_GE(obstacle.position().x, -BossObstacle::kSpread);
    EXPECT_LE(obstacle.position().x, BossObstacle::kSpread);
  }
}

TEST(BossContact, TheRollCoversThirtyPercentMoreAndTheDefenceLeavesAtLeastOne) {
  EXPECT_EQ(BossAttackCollider::ContactRollCeiling(200), 260);
  EXPECT_EQ(BossAttackCollider::ContactRollCeiling(130000), 169000);
  // 200 - 300 would be negative, so the damage is raised to 1.
  EXPECT_EQ(BossAttackCollider::ContactDamage(200, 300), 1);
  EXPECT_EQ(BossAttackCollider::ContactDamage(259, 59), 200);
  // Subtracting the lowest int from 5 goes past the int range, so the result is held at the top.
  // The value is written as a difference because 2147483648 on its own does not fit an int.
  EXPECT_EQ(BossAttackCollider::ContactDamage(5, -2147483647 - 1), 2147483647);
}

TEST(BossDamage, TheBossDamagePercentageInSinglePrecision) {
  EXPECT_EQ(BossController::DamageTaken(30, 1000), 1300);
  EXPECT_EQ(BossController::DamageTaken(0, 7), 7);
  EXPECT_EQ(BossController::DamageTaken(15, 99), 113);  // 113.85 truncated
  // A bonus of 1000% multiplies by 11, giving about 11 billion.
  EXPECT_EQ(BossController::DamageTaken(1000, 999999999), 2147483647) << "beyond the int range it stops at the top";
}

}  // namespace
}  // namespace dotori::boss_test
