/*
 * Checks the character's attack areas: how much damage they send, to which mobs and how often.
 * Tests show an area directly or play a skill whose animation shows and hides it. Probes stand in
 * for mobs and record each hit sent to them, and they count separately the hits a mob would
 * accept. Rolls are forced where an exact damage is expected, and this has to happen before the
 * area is shown.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "field/attack_damage.h"
#include "field/character_animation.h"
#include "field/continuous_skill.h"
#include "field_fixture.h"

namespace dotori::field_test {
namespace {

class AttackTest : public FieldTest {
 protected:
  void SetUp() override { BuildField(); }
  // Shows an area directly, as its animation point would.
  void Show(int type) { AreaSwitch().AttackAreaEnable(type); }
};

struct RollCase {
  int offence;
  int type;        // the area
  // In these tables the skill code is the area number plus 8: area 0 uses skill 8, area 6 uses
  // skill 14.
  int power_code;  // the skill whose power applies
  int power;
  bool highest;
  int damage;
};

class DamageRollTest : public AttackTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(DamageRollTest, RollsFromOffenceAndAddsTheSkillPower) {
  const RollCase& c = GetParam();
  Player().offence_power = c.offence;
  SetSkillPower(c.power_code, c.power);
  if (c.highest) {
    ForceHighestRolls();
  } else {
    ForceLowestRolls();
  }
  MobProbe& mob = Mob(Ahead(1.0f));
  Show(c.type);
  Frames(1);
  ASSERT_FALSE(mob.received.empty());
  const MobHitData& d = mob.received.front().data;
  EXPECT_EQ(d.damage, c.damage);
  EXPECT_EQ(d.type, c.type);
  EXPECT_TRUE(d.is_first);
  EXPECT_FLOAT_EQ(d.skill_term, 0.5f);
}

// Damage is r + r × power / 100, fraction dropped. The highest roll at offence 100 is 199, and
// with power 150 that is 199 + 298.5 = 497.5, so 497.
INSTANTIATE_TEST_SUITE_P(
    Rolls, DamageRollTest,
    ::testing::Values(
        // Offence 1 rolls over [1, 2): always 1.
        RollCase{1, 0, 8, 0, false, 1}, RollCase{1, 0, 8, 0, true, 1},
        // Offence 100 without skill power: 100 to 199.
        RollCase{100, 0, 8, 0, false, 100}, RollCase{100, 0, 8, 0, true, 199},
        RollCase{100, 1, 9, 0, true, 199},
        // With skill power 150: r + 1.5 r, 250 to 497.
        RollCase{100, 1, 9, 150, false, 250}, RollCase{100, 1, 9, 150, true, 497},
        // The basic attack takes the power of skill 8.
        RollCase{100, 0, 8, 50, false, 150},
        // r × p beyond 2^31: 20,000,000 × 600 still gives the full positive damage.
        RollCase{20000000, 6, 14, 600, false, 140000000}));

TEST_F(AttackTest, TheRollRangeIsOffenceToTwiceOffenceExcluded) {
  int low = 0;
  int high = 0;
  // Stores the bounds it is asked for and returns the lower one, so both the range and the result
  // can be checked.
  engine::Random::SetOverride({[&](int a, int b) {
                                 low = a;
                                 high = b;
                                 return a;
                               },
                               nullptr});
  EXPECT_EQ(attack_damage::RollOffence(12345), 12345);
  EXPECT_EQ(low, 12345);
  EXPECT_EQ(high, 24690);
  // The largest offence keeps its doubled bound inside the int range.
  attack_damage::RollOffence(999999999);
  // Exact doubling would give 1,999,999,998; the expected value is that number rounded to single
  // precision.
  EXPECT_EQ(high, 2000000000);
}

TEST_F(AttackTest, HugeDamageStopsAtTheTopOfTheIntRange) {
  // Seven times the roll is about 14 billion, which must stop at the largest int instead of
  // wrapping.
  EXPECT_EQ(attack_damage::WithSkillPower(1999999997, 600), 2147483647);
  // The exact result is 279,999,993. The looser bound leaves room for rounding but still catches a
  // wrapped value.
  EXPECT_GT(attack_damage::WithSkillPower(39999999, 600), 279999900);
}

TEST_F(AttackTest, TheBasicAreaHitsOneMobPerHalfSecond) {
  MobProbe& a = Mob(Ahead(0.8f), "a");
  MobProbe& b = Mob(Ahead(1.2f), "b");
  Show(0);
  // Counts hits by the time they were sent, over both mobs, so two mobs hit in the same step would
  // show as 2.
  std::map<double, int> sends_per_step;
  Seconds(1.2f);
  for (const MobProbe* m : {&a, &b}) {
    for (const auto& r : m->received) ++sends_per_step[r.at];
  }
  ASSERT_EQ(sends_per_step.size(), 3u);  // at once, about 0.5 s and about 1.0 s later
  for (const auto& [at, n] : sends_per_step) EXPECT_EQ(n, 1) << "at " << at;
  const double first = sends_per_step.begin()->first;
  const double second = std::next(sends_per_step.begin())->first;
  // The steps are 0.02 seconds long, so the gap may be off by one step.
  EXPECT_NEAR(second - first, 0.5, 0.021);
}

TEST_F(AttackTest, ASkillAreaHitsEveryMobInsideAtOnce) {
  std::vector<MobProbe*> mobs;
  // Five mobs from 0.8 to 2.8 units ahead, all within the skill's area.
  for (int i = 0; i < 5; ++i) mobs.push_back(&Mob(Ahead(0.8f + 0.5f * static_cast<float>(i))));
  Show(1);
  Frames(1);
  for (MobProbe* m : mobs) {
    ASSERT_EQ(m->received.size(), 1u);
    EXPECT_EQ(m->received[0].data.type, 1);
  }
  // The area keeps sending every step; each mob takes one hit per 0.5 seconds.
  Seconds(0.4f);
  for (MobProbe* m : mobs) {
    // One send in the first frame and 20 more in 0.4 seconds. Limiting the rate is left to the
    // mob, which has accepted only one of them.
    EXPECT_EQ(m->received.size(), 21u);
    EXPECT_EQ(m->Accepted(), 1);
  }
  Seconds(0.2f);
  for (MobProbe* m : mobs) EXPECT_EQ(m->Accepted(), 2);
}

TEST_F(AttackTest, AreasHitOnlyMobsAndOnlyWhileTheCharacterLives) {
  MobProbe& mob = Mob(Ahead(1.0f));
  mob.gameObject().SetTag("Untagged");
  Show(1);
  Frames(3);
  EXPECT_TRUE(mob.received.empty());
  mob.gameObject().SetTag("Mob");
  // The area is still showing and the tag is right again, so only the character's death can hold
  // the hits back.
  game->player_life = false;
  Frames(3);
  EXPECT_TRUE(mob.received.empty());
}

TEST_F(AttackTest, ALingeringAreaTicksOneMobPerTermWithoutBonusOrEffect) {
  // A large bonus for skill 11: if it were applied, the damage of 100 below would become 600.
  SetSkillPower(11, 500);
  ForceLowestRolls();
  MobProbe& a = Mob(Ahead(1.0f), "a");
  MobProbe& b = Mob(Ahead(1.3f), "b");
  GameObject& area = Area("SkillArea08");
  const auto& linger = *area.GetComponent<ContinuousSkill>();
  ASSERT_FLOAT_EQ(linger._skill_term, 0.2f);
  Show(8);
  Seconds(1.0f);
  // Both mobs are counted together because they share the ticks: one hit per 0.2 seconds makes 4
  // or 5 in a second, depending on where the steps fall.
  const std::size_t ticks = a.received.size() + b.received.size();
  EXPECT_GE(ticks, 4u);
  EXPECT_LE(ticks, 5u);
  for (const MobProbe* m : {&a, &b}) {
    for (const auto& r : m->received) {
      EXPECT_EQ(r.data.damage, 100);
      EXPECT_FALSE(r.data.is_first);
      EXPECT_FLOAT_EQ(r.data.skill_term, 0.2f);
      // Area 8 reports type 3, the area number of skill 11, not its own number.
      EXPECT_EQ(r.data.type, 3);
    }
  }
}

TEST_F(AttackTest, SkillsShowTheirOwnAreasAlongTheirAnimation) {
  prefs->use_skill01 = 10;  // skill 2, both sides
  // Waits out the cool-down that runs from the start, or the skill would not play.
  Seconds(3.0f);
  MobProbe& ahead = Mob(Ahead(1.5f), "ahead");
  MobProbe& behind = Mob(player->position() + Vec2{1.5f, 0.0f}, "behind");
  MobProbe& far = Mob(Ahead(6.0f), "far");
  controller->Skill(0);
  ASSERT_EQ(Anim().CurrentStateName(), "Skill02");
  // The skill has started but its animation has not yet reached the point that shows the area; 0.3
  // seconds in it shows, and by 0.8 seconds it is hidden again.
  EXPECT_FALSE(Area("SkillArea02").activeSelf());
  Seconds(0.3f);
  EXPECT_TRUE(Area("SkillArea02").activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(Area("SkillArea02").activeSelf());
  EXPECT_EQ(ahead.Accepted(), 1);
  EXPECT_EQ(behind.Accepted(), 1);
  EXPECT_TRUE(far.received.empty());
  EXPECT_EQ(Anim().CurrentStateName(), "Idle");
}

TEST_F(AttackTest, TheWholeMapSkillReachesAcrossTheMap) {
  prefs->use_skill01 = 15;
  Seconds(3.0f);
  // Near both ends of the map and at different heights, so the area has to cover its width and its
  // height.
  MobProbe& left = Mob({-9.5f, -3.0f});
  MobProbe& right = Mob({9.5f, 2.5f});
  controller->Skill(0);
  Seconds(1.0f);
  EXPECT_EQ(left.Accepted(), 1);
  EXPECT_EQ(right.Accepted(), 1);
}

TEST_F(AttackTest, AreasFaceWhereTheCharacterFaces) {
  // The character faces left at the start, so turning it proves that the area turns too.
  controller->Filp(0);  // face right
  Frames(1);
  MobProbe& right = Mob(player->position() + Vec2{1.0f, 0.0f}, "right");
  MobProbe& left = Mob(player->position() + Vec2{-1.0f, 0.0f}, "left");
  Show(0);
  Frames(2);
  EXPECT_FALSE(right.received.empty());
  EXPECT_TRUE(left.received.empty());
}

TEST_F(AttackTest, DeathInTheMiddleOfASkillLeavesNoAreaBehind) {
  prefs->use_skill01 = 14;  // skill 6, held for a second
  Seconds(3.0f);
  controller->Skill(0);
  // Stops partway through the hold. Death then cuts the animation off, so the area cannot depend
  // on the skill's own end to be hidden.
  Seconds(0.3f);
  ASSERT_TRUE(Area("SkillArea06").activeSelf());
  ForceRoll(99);  // no dodge
  hit->HitDamage(999999);
  Frames(2);
  EXPECT_EQ(Anim().CurrentStateName(), "Die");
  EXPECT_FALSE(Area("SkillArea06").activeSelf());
}

TEST_F(AttackTest, EveryAnimationPointNamesAnArea) {
  const auto& switch_ = AreaSwitch();
  for (const auto& state : CharacterAnimation::States()) {
    for (const auto& e : state.events) {
      if (std::string(e.function) == "WeaponSound") continue;
      // Argument 0 is the basic area and n is entry n - 1 of the skill areas. Sound points are
      // skipped above because they name no area.
      const engine::ObjectRef area =
          e.argument == 0 ? switch_.attack_collider : switch_.skill_collider[static_cast<std::size_t>(e.argument - 1)];
      EXPECT_TRUE(area.Alive()) << state.name << " " << e.function << " " << e.argument;
    }
  }
}

}  // namespace
}  // namespace dotori::field_test
