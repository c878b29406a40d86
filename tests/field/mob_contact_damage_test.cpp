/*
 * Checks the damage a mob deals by touching the character: how it is worked out, how often it is
 * sent and when it is held back. Each test lays a probe body on a freshly made mob, runs a few
 * physics steps and reads the ints that the probe collected from "HitDamage" messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "field/mob_attack_collider.h"
#include "mob_fixture.h"

namespace dotori::mob_test {
namespace {

class MobContactTest : public MobTest {
 protected:
  // A mob of `kind` whose catalog damage is `damage`, and the character's body on top of it.
  GameObject& MobTouchingPlayer(int kind, int damage) {
    BuildField(kind);
    // The row has to change before the spawn, because the mob copies it when it is made.
    Row().damage = damage;
    GameObject& mob = Spawn();
    player_ = &PlayerAt(mob.position());
    return mob;
  }
  // MobTouchingPlayer must have run first, as it is what sets player_.
  PlayerProbe& Probe() const { return *player_->GetComponent<PlayerProbe>(); }

  GameObject* player_ = nullptr;
};

struct ContactCase {
  std::string name;
  int kind;
  int row_damage;
  int defense;
  bool highest;
  int range_from;  // the draw asked for: [from, to)
  int range_to;
  int damage;
};

class ContactDamageTest : public MobContactTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactDamageTest, DrawsFromTheScaledDamageTakesTheDefenceAndDealsAtLeastOne) {
  const ContactCase& c = GetParam();
  GameObject& mob = MobTouchingPlayer(c.kind, c.row_damage);
  EXPECT_EQ(mob.FindChild("attack")->GetComponent<MobAttackCollider>()->m_level_data.damage, c.range_from);
  data->player_data.defense_power = c.defense;
  // The override keeps a pointer to this recorder, so it has to stay in scope while frames run.
  RollRecorder rolls;
  rolls.highest = c.highest;
  rolls.Install();

  Frames(5);

  // Five steps must bring at least four messages, which leaves room for one step without any.
  ASSERT_GE(Probe().damages.size(), 4u);
  for (int d : Probe().damages) EXPECT_EQ(d, c.damage);
  ASSERT_FALSE(rolls.draws.empty());
  // The upper end is one and a half times the scaled damage, cut to an int: 20 * 1.5 = 30 draws
  // over [30, 45), and 10 * 0.7 = 7 draws over [7, 10).
  EXPECT_EQ(rolls.draws.back().a, c.range_from);
  EXPECT_EQ(rolls.draws.back().b, c.range_to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactDamageTest,
    ::testing::Values(
        // Damage 1 draws over [1, 1), which yields 1, whatever the defence.
        ContactCase{"One", 1, 1, 0, true, 1, 1, 1}, ContactCase{"OneHighDefence", 1, 1, 500, true, 1, 1, 1},
        // Damage 10 draws 10 to 14.
        ContactCase{"TenLowest", 1, 10, 0, false, 10, 15, 10}, ContactCase{"TenHighest", 1, 10, 0, true, 10, 15, 14},
        // What the defence leaves, but at least 1.
        ContactCase{"TenDefence8", 1, 10, 8, false, 10, 15, 2}, ContactCase{"TenDefence9", 1, 10, 9, false, 10, 15, 1},
        ContactCase{"TenDefence20", 1, 10, 20, true, 10, 15, 1},
        // The kind's rate scales the row: the spear goblin 1.5, the sword goblin 0.7.
        ContactCase{"Spear", 2, 20, 0, true, 30, 45, 44}, ContactCase{"Sword", 3, 10, 0, true, 7, 10, 9}),
    CaseName<ContactCase>);

TEST_F(MobContactTest, SentEveryPhysicsStepOfTheOverlap) {
  MobTouchingPlayer(1, 10);
  Frames(10);
  EXPECT_GE(Probe().damages.size(), 9u);
  EXPECT_LE(Probe().damages.size(), 10u);
}

TEST_F(MobContactTest, NothingWhileTheCharacterIsDead) {
  MobTouchingPlayer(1, 10);
  game->player_life = false;
  Frames(5);
  EXPECT_TRUE(Probe().damages.empty());
}

TEST_F(MobContactTest, NothingFromADyingMob) {
  GameObject& mob = MobTouchingPlayer(1, 10);
  // These frames also carry the mob past its first hit term of 0.5 seconds; before that it would
  // ignore the killing hit below.
  Frames(30);
  ASSERT_FALSE(Probe().damages.empty());
  HitOf(mob).m_level_data.remain_hp = 1;
  Hit(mob, 1);
  ASSERT_TRUE(AnimOf(mob).IsName("Die"));
  Probe().damages.clear();
  Frames(5);
  EXPECT_TRUE(Probe().damages.empty());
}

TEST_F(MobContactTest, OnlyTheCharacterIsHurt) {
  MobTouchingPlayer(1, 10);
  // The body, its layer and the probe stay as they were, so the missing tag alone must stop the
  // damage.
  player_->SetTag("Untagged");
  Frames(5);
  EXPECT_TRUE(Probe().damages.empty());
}

}  // namespace
}  // namespace dotori::mob_test
