/*
 * Checks the spawner that fills the mob folder: when it makes a mob, where, of which kind, and
 * when it holds back. BuildField starts it together with the field; tests then set the player's
 * level, the count or the game mode, let frames pass and look at the folder and the spawner's
 * fields. The first wait is 4 seconds, and each attempt then takes the next wait from the player's
 * level. The spawner keeps its own count, raised by a spawn and lowered by the MobDie event, so it
 * can differ from the number of objects in the folder.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "mob_fixture.h"

namespace dotori::mob_test {
namespace {

class MobRespawnTest : public MobTest {
 protected:
  // Frames until the folder holds one more mob; nullopt when none comes within `limit` frames.
  std::optional<int> FramesUntilNextSpawn(int limit) {
    // Compares with the count at the start, so a mob leaving the folder during the wait would hide
    // a new one. Callers keep the wait free of removals.
    const std::size_t before = MobFolder().ChildCount();
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (MobFolder().ChildCount() > before) return i;
    }
    return std::nullopt;
  }
};

struct CountCase {
  // The spawner's count before the attempt. 40 still allows a spawn, so the count can reach 41,
  // and only then do attempts fail.
  int counted;
  bool spawns;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.counted << " counted"; }

class SpawnLimitTest : public MobRespawnTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SpawnLimitTest, SpawnsWhileAtMostFortyAreCountedAndResetsTheIntervalEitherWay) {
  const CountCase& c = GetParam();
  BuildField(1, 0, true);
  data->player_data.level = 50;
  // Sets only the counter; the folder stays empty, so a single new child there is the spawn under
  // test.
  spawner->total_mob_count = c.counted;

  Seconds(4.1f);

  EXPECT_EQ(MobFolder().ChildCount(), c.spawns ? 1u : 0u);
  EXPECT_EQ(spawner->total_mob_count, c.spawns ? c.counted + 1 : c.counted);
  // The attempt happened: the interval restarted and comes from the level now.
  EXPECT_FLOAT_EQ(spawner->gen_delay, 2.0f);
  // The time restarted just after 4 seconds. If a refused attempt left it running, it would be
  // above 4 here.
  EXPECT_LT(spawner->time, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Counts, SpawnLimitTest,
                         ::testing::Values(CountCase{0, true}, CountCase{39, true}, CountCase{40, true},
                                           CountCase{41, false}, CountCase{45, false}));

TEST_F(MobRespawnTest, FirstMobComesAfterFourSecondsAtAPointOfTheMapUnderTheMobFolder) {
  BuildField(1, 0, true);
  RollRecorder rolls;
  rolls.Install();
  const std::optional<int> frames = FramesUntilNextSpawn(300);
  ASSERT_TRUE(frames.has_value());
  // One frame has already run; the first attempt passes once more than 4 seconds have gone.
  const float at = static_cast<float>(*frames + 1) * kStep;
  // The 1e-4 absorbs float rounding in the summed steps; a spawn more than one step late still
  // fails.
  EXPECT_GE(at, 4.0f);
  EXPECT_LE(at, 4.0f + kStep + 1e-4f);
  ASSERT_FALSE(rolls.draws.empty());
  // The spawn point is drawn over all eleven points of the map; the lowest is the first one.
  EXPECT_EQ(rolls.draws.front().a, 0);
  // Only the first draw is checked, as the new mob may make draws of its own afterwards.
  EXPECT_EQ(rolls.draws.front().b, 11);
  const GameObject& mob = MobFolder().Child(0);
  EXPECT_EQ(mob.name(), "mob01");
  EXPECT_NEAR(mob.position().x, -8.0f, 1e-3f);
}

TEST_F(MobRespawnTest, SpawnsTheHuntedKind) {
  BuildField(12, 4, true);
  Seconds(4.1f);
  // The path carries the kind as two digits, and the spawned object is named after its last part.
  EXPECT_EQ(spawner->mob, "Mob/mob12");
  ASSERT_EQ(MobFolder().ChildCount(), 1u);
  EXPECT_EQ(MobFolder().Child(0).name(), "mob12");
  EXPECT_EQ(HitOf(MobFolder().Child(0)).m_default_data.code, 12);
}

struct DelayCase {
  // The cases sit on both edges of each band: level 9 still waits 3.5 seconds, while level 10
  // already waits 3.0.
  int level;
  float delay;
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << "level " << c.level; }

class SpawnDelayTest : public MobRespawnTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SpawnDelayTest, LaterIntervalsComeFromThePlayersLevel) {
  const DelayCase& c = GetParam();
  BuildField(1, 0, true);
  // Set before the first attempt, yet that one still comes after 4 seconds; the level counts only
  // from the interval it starts.
  data->player_data.level = c.level;
  ASSERT_TRUE(FramesUntilNextSpawn(300).has_value());
  EXPECT_FLOAT_EQ(spawner->gen_delay, c.delay);
  const std::optional<int> frames = FramesUntilNextSpawn(300);
  ASSERT_TRUE(frames.has_value());
  const float interval = static_cast<float>(*frames) * kStep;
  EXPECT_GE(interval, c.delay - 1e-4f);
  // The spawn happens on a whole step, so the interval may run over the delay by up to one step.
  EXPECT_LE(interval, c.delay + kStep + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnDelayTest,
                         ::testing::Values(DelayCase{1, 3.5f}, DelayCase{9, 3.5f}, DelayCase{10, 3.0f},
                                           DelayCase{19, 3.0f}, DelayCase{20, 2.5f}, DelayCase{39, 2.5f},
                                           DelayCase{40, 2.0f}, DelayCase{59, 2.0f}, DelayCase{60, 1.5f},
                                           DelayCase{79, 1.5f}, DelayCase{80, 1.2f}, DelayCase{99, 1.2f},
                                           DelayCase{100, 1.0f}, DelayCase{109, 1.0f}, DelayCase{110, 0.8f},
                                           DelayCase{200, 0.8f}));

struct ModeCase {
  bool boss;
  bool time_attack;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << (c.boss ? "boss fight" : "time attack"); }

class SpawnModeTest : public MobRespawnTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SpawnModeTest, NothingSpawnsInABossFightOrATimeAttackAndTheTimeKeepsGrowing) {
  BuildField(1, 0, true);
  GameManager::boss_mode = GetParam().boss;
  GameManager::time_attack_mode = GetParam().time_attack;
  Seconds(10.0f);
  EXPECT_EQ(MobFolder().ChildCount(), 0u);
  EXPECT_EQ(spawner->total_mob_count, 0);
  // Unlike at the mob limit, no attempt is made at all: the time is never reset and the delay
  // stays at its starting 4 seconds.
  EXPECT_GT(spawner->time, 9.9f);
  EXPECT_FLOAT_EQ(spawner->gen_delay, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, SpawnModeTest, ::testing::Values(ModeCase{true, false}, ModeCase{false, true}));

TEST_F(MobRespawnTest, AKillLowersTheCountAndTheDumpShowsIt) {
  BuildField(1, 0, true);
  // Changed before the spawner's first attempt, so the mob it makes copies 1 HP and dies from one
  // hit.
  Row().total_hp = 1;
  Row().remain_hp = 1;
  Seconds(4.1f);
  ASSERT_EQ(spawner->total_mob_count, 1);
  GameObject& mob = MobFolder().Child(0);
  EXPECT_EQ(engine::StateDump::Collect()["mobs"]["total_mob_count"], 1);
  EXPECT_EQ(engine::StateDump::Collect()["mobs"]["mobs"].size(), 1u);

  // Past the hit term but shorter than the shortest interval, 0.8 seconds, so no second mob joins
  // the count.
  Seconds(0.6f);
  Hit(mob, 1);
  // The count drops with the death itself, although the body stays in the folder for about three
  // more seconds.
  EXPECT_EQ(spawner->total_mob_count, 0);
  EXPECT_EQ(engine::StateDump::Collect()["mobs"]["total_mob_count"], 0);
}

TEST_F(MobRespawnTest, AStoppedSpawnerNoLongerCountsDeaths) {
  BuildField(1, 0, true);
  spawner->total_mob_count = 5;
  spawner->SetEnabled(false);
  // Raised directly, so no mob is needed. The death missed while disabled is not made up for
  // later: 5 stays 5, and the next one gives 4.
  MobHit::MobDie.Raise();
  EXPECT_EQ(spawner->total_mob_count, 5);
  spawner->SetEnabled(true);
  MobHit::MobDie.Raise();
  EXPECT_EQ(spawner->total_mob_count, 4);
}

}  // namespace
}  // namespace dotori::mob_test
