/*
 * Drives a mob's "HitDamage" handling through its whole life: which hits it takes, what a kill
 * raises and pays, how its stats are scaled, and which effect a hit shows. The tests set HP in the
 * catalog row, spawn a mob from it, wait out the first hit term and then send hits. Results are
 * read from the mob's own level data, the event log, the player and record data, and the effect
 * folder. Because a new mob ignores early hits, nearly every test waits 0.6 seconds before its
 * first one, just over the default term of 0.5.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "mob_fixture.h"

namespace dotori::mob_test {
namespace {

class MobHitTest : public MobTest {
 protected:
  GameObject& MobWithHp(int hp, int kind = 1) {
    // BuildField creates the catalog that Row() reads, and the mob copies the row when spawned, so
    // these steps cannot be reordered.
    BuildField(kind);
    Row().total_hp = hp;
    Row().remain_hp = hp;
    return Spawn();
  }
};

// A hit sent after waiting `wait` seconds, with its hit term, and whether the mob takes it.
struct TimedHit {
  // Counted from the previous entry, whether or not that hit was taken.
  float wait;
  float skill_term;
  bool accepted;
};

struct PacingCase {
  std::string name;
  std::vector<TimedHit> hits;
};

class HitPacingTest : public MobHitTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(HitPacingTest, AMobTakesAHitOnlyOnceItsHitTermHasPassed) {
  GameObject& mob = MobWithHp(1000);
  // Read from the mob rather than assumed to be 1000, since a kind's rate can scale the row's HP.
  int expected_hp = HitOf(mob).m_level_data.remain_hp;
  int accepted = 0;
  for (std::size_t i = 0; i < GetParam().hits.size(); ++i) {
    const TimedHit& h = GetParam().hits[i];
    Seconds(h.wait);
    Hit(mob, 7, h.skill_term);
    if (h.accepted) {
      expected_hp -= 7;
      ++accepted;
    }
    // A refused hit must neither cost HP nor restart the timer. In "Repeat" the refusals come 0.3
    // and 0.4 seconds after the taken hit, and the last is accepted at 0.56, past the term of 0.5.
    EXPECT_EQ(HitOf(mob).m_level_data.remain_hp, expected_hp) << "hit " << i;
    EXPECT_EQ(events->Count("ShowDamageFloating"), accepted) << "hit " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, HitPacingTest,
    ::testing::Values(
        // A new mob ignores hits for its first hit term.
        PacingCase{"NewMob", {{0.3f, 0.5f, false}, {0.24f, 0.5f, true}}},
        // After a taken hit the next one waits a full term, counted from the taken one.
        PacingCase{"Repeat", {{0.6f, 0.5f, true}, {0.3f, 0.5f, false}, {0.1f, 0.5f, false}, {0.16f, 0.5f, true}}},
        // Two areas in the same step: the first is taken, the second finds the timer just reset.
        PacingCase{"SameStep", {{0.6f, 0.5f, true}, {0.0f, 0.5f, false}, {0.0f, 0.2f, false}}},
        // A lingering skill's shorter term lets it tick faster.
        PacingCase{"Lingering", {{0.3f, 0.2f, true}, {0.24f, 0.2f, true}, {0.1f, 0.2f, false}, {0.14f, 0.2f, true}}}),
    CaseName<PacingCase>);

TEST_F(MobHitTest, AKillRaisesTheFiveEventsInOrder) {
  // The red axe goblin: drop rate 1.5. Level 1 needs 15 experience; the kill pays 3.
  GameObject& mob = MobWithHp(5, 10);
  // 14 + 3 = 17 passes the 15 needed, so this one kill must also raise LevelUp.
  data->player_data.exp = 14;
  RollRecorder rolls;
  rolls.Install();
  Seconds(0.6f);
  // Taken right before the hit, because a mob can walk during the wait and the events carry its
  // position at the moment of the hit.
  const Vec2 at = mob.position();
  Hit(mob, 5);

  EXPECT_EQ(events->Names(),
            (std::vector<std::string>{"ShowDamageFloating", "MobDie", "ItemDrop", "GoldDrop", "LevelUp"}));
  // Refers to an entry inside the log's vector, so it holds only while no further event is logged.
  const MobEventLog::Entry& shown = *events->Last("ShowDamageFloating");
  EXPECT_FALSE(shown.is_player);
  EXPECT_EQ(shown.amount, 5);
  EXPECT_EQ(shown.at, at);
  EXPECT_EQ(events->Last("ItemDrop")->at, at);
  EXPECT_FLOAT_EQ(events->Last("ItemDrop")->rate, 1.5f);
  EXPECT_EQ(events->Last("GoldDrop")->at, at);
  // Gold 10 at the kind's rate 0.7: 7, drawn over [7, 8).
  EXPECT_EQ(events->Last("GoldDrop")->amount, 7);
  EXPECT_EQ(data->record_data.mob_kill_count, 1);
}

TEST_F(MobHitTest, ADeadMobIsUntaggedIgnoresHitsAndIsRemovedThreeSecondsLater) {
  GameObject& mob = MobWithHp(5);
  Seconds(0.6f);
  Hit(mob, 9);
  EXPECT_EQ(mob.tag(), "Untagged");
  EXPECT_TRUE(AnimOf(mob).IsName("Die"));
  // The damage may exceed what is left, 5 - 9 = -4, so the test asks for zero or less.
  EXPECT_LE(HitOf(mob).m_level_data.remain_hp, 0);

  Seconds(1.0f);
  // A full second is well past the hit term, so only the mob's death can be the reason this hit is
  // ignored.
  Hit(mob, 9);
  EXPECT_EQ(events->Count("ShowDamageFloating"), 1);
  EXPECT_EQ(events->Count("MobDie"), 1);
  EXPECT_EQ(data->record_data.mob_kill_count, 1);

  // 1.0 + 1.8 = 2.8 seconds after the kill the body is still there; at 3.1 it must be gone.
  Seconds(1.8f);
  EXPECT_EQ(LiveMobCount(), 1u);
  Seconds(0.3f);
  EXPECT_EQ(LiveMobCount(), 0u);
}

TEST_F(MobHitTest, ExactlyTheRemainingHpKills) {
  GameObject& mob = MobWithHp(40);
  Seconds(0.6f);
  // Leaves 40 - 39 = 1 HP, which must count as alive; the next hit takes exactly that one.
  Hit(mob, 39);
  EXPECT_EQ(events->Count("MobDie"), 0);
  EXPECT_TRUE(AnimOf(mob).IsName("Hit"));
  Seconds(0.6f);
  Hit(mob, 1);
  EXPECT_EQ(events->Count("MobDie"), 1);
}

TEST_F(MobHitTest, InABossFightAKillPaysNothingButStillCounts) {
  GameObject& mob = MobWithHp(5);
  GameManager::boss_mode = true;
  Seconds(0.6f);
  Hit(mob, 5);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"ShowDamageFloating", "MobDie"}));
  EXPECT_EQ(data->player_data.exp, 0);
  EXPECT_EQ(data->player_data.total_exp, 0);
  EXPECT_EQ(data->record_data.mob_kill_count, 1);
}

TEST_F(MobHitTest, TheKindsRatesScaleTheMobsOwnCopyOnly) {
  // The sword goblin: HP 1.5, damage 0.7; at step 2: HP 210, damage 80.
  BuildField(3, 2);
  GameObject& mob = Spawn();
  // A live reference to the mob's data, not a snapshot: 210 * 1.5 = 315 HP and 80 * 0.7 = 56
  // damage.
  const MobLevelData& own = HitOf(mob).m_level_data;
  EXPECT_EQ(own.total_hp, 315);
  EXPECT_EQ(own.remain_hp, 315);
  EXPECT_EQ(own.damage, 56);
  EXPECT_EQ(own.reward_exp, 16);
  EXPECT_EQ(own.reward_gold, 30);
  EXPECT_EQ(Row().total_hp, 210);
  Seconds(0.6f);
  Hit(mob, 15);
  EXPECT_EQ(HitOf(mob).m_level_data.remain_hp, 300);
  EXPECT_EQ(Row().remain_hp, 210);
  // A second mob also starts at 315. Had the first one written its scaled HP back to the row, the
  // rate would apply twice here.
  EXPECT_EQ(HitOf(Spawn()).m_level_data.remain_hp, 315);
}

struct EffectCase {
  int type;
  bool is_first;
  const char* effect;  // nullptr: none
};

// GoogleTest finds this by argument lookup and uses it to describe the case in its output, instead
// of dumping the struct's bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << "type " << c.type << (c.is_first ? ", first" : ", tick"); }

class HitEffectTest : public MobHitTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(HitEffectTest, TheFirstHitOfAnAttackShowsItsTypesEffectAtTheMob) {
  const EffectCase& c = GetParam();
  GameObject& mob = MobWithHp(100);
  Seconds(0.6f);
  Hit(mob, 1, 0.5f, c.type, c.is_first);
  // Proves the hit was taken, so an empty effect folder below means that no effect belongs to it:
  // a later tick, or a type outside 0 to 10.
  ASSERT_EQ(events->Count("ShowDamageFloating"), 1);
  if (c.effect == nullptr) {
    EXPECT_EQ(EffectFolder().ChildCount(), 0u);
    return;
  }
  ASSERT_EQ(EffectFolder().ChildCount(), 1u);
  EXPECT_EQ(EffectFolder().Child(0).name(), c.effect);
  EXPECT_EQ(EffectFolder().Child(0).position(), mob.position());
  // It plays once and goes.
  Seconds(0.6f);
  EXPECT_EQ(EffectFolder().ChildCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Types, HitEffectTest,
                         ::testing::Values(EffectCase{0, true, "skill_effect00"}, EffectCase{3, true, "skill_effect03"},
                                           EffectCase{10, true, "skill_effect10"}, EffectCase{5, false, nullptr},
                                           EffectCase{11, true, nullptr}, EffectCase{-1, true, nullptr}));

}  // namespace
}  // namespace dotori::mob_test
