#include <gtest/gtest.h>

#include <string>

#include "field/auto_attack_zone_builder.h"
#include "field/auto_mode_attack.h"
#include "field_fixture.h"

namespace dotori::field_test {
namespace {

// The real character with its detection zone shown, as auto-play shows it.
class AutoModeAttackTest : public FieldTest {
 protected:
  void SetUp() override {
    BuildField();
    zone = &BuildAutoAttackZone(*player);
    zone->SetActive(true);
    attack_id = AutoModeAttack::Attack.Subscribe([this] { ++attacks; });
    skill_id = AutoModeAttack::AutoSkill.Subscribe([this] { ++skills; });
  }
  void TearDown() override {
    AutoModeAttack::Attack.Unsubscribe(attack_id);
    AutoModeAttack::AutoSkill.Unsubscribe(skill_id);
  }

  GameObject* zone = nullptr;
  int attacks = 0;
  int skills = 0;
  engine::SubscriptionId attack_id = 0;
  engine::SubscriptionId skill_id = 0;
};

TEST_F(AutoModeAttackTest, AMobAheadAsksForTheBasicAttackEveryStepWhenNoSkillIsAssigned) {
  Mob(Ahead(1.0f));
  Frames(10);
  EXPECT_EQ(attacks, 10);
  EXPECT_EQ(skills, 0);
}

struct SkillSlotCase {
  const char* name;
  int skill01;
  int skill02;
  int skill03;
};

class AutoSkillTest : public AutoModeAttackTest, public ::testing::WithParamInterface<SkillSlotCase> {};

TEST_P(AutoSkillTest, AnyAssignedSkillTurnsEveryRequestIntoASkill) {
  prefs->use_skill01 = GetParam().skill01;
  prefs->use_skill02 = GetParam().skill02;
  prefs->use_skill03 = GetParam().skill03;
  Mob(Ahead(1.0f));
  Frames(10);
  EXPECT_EQ(attacks, 0);
  EXPECT_EQ(skills, 10);
}

INSTANTIATE_TEST_SUITE_P(Slots, AutoSkillTest,
                         ::testing::Values(SkillSlotCase{"First", 9, -1, -1}, SkillSlotCase{"Second", -1, 12, -1},
                                           SkillSlotCase{"Third", -1, -1, 15}, SkillSlotCase{"All", 9, 10, 11}),
                         [](const ::testing::TestParamInfo<SkillSlotCase>& param) { return std::string(param.param.name); });

TEST_F(AutoModeAttackTest, NothingIsAskedForWithoutAMobAheadOrWithTheZoneHidden) {
  Mob(Ahead(-1.5f), "behind");
  GameObject& far = Mob(Ahead(3.0f), "far").gameObject();
  GameObject& crate = Mob(Ahead(1.0f), "crate").gameObject();
  crate.SetTag("Untagged");
  Frames(10);
  EXPECT_EQ(attacks + skills, 0);

  far.SetPosition(Ahead(1.0f));
  Frames(5);
  EXPECT_EQ(attacks, 5);
  zone->SetActive(false);
  Frames(5);
  EXPECT_EQ(attacks, 5);
}

// With auto-play on and no skill assigned, the swings follow one another as fast as each ends.
TEST_F(AutoModeAttackTest, AutoPlaySwingsAtAMobAheadOneSwingAfterAnother) {
  game->auto_play = true;
  MobProbe& mob = Mob(Ahead(1.0f));
  Seconds(3.0f);  // the start counts as after a skill: no basic attack for three seconds
  const int before = mob.Accepted();
  Seconds(3.0f);
  // A swing lasts about a second; a cool-down of three seconds would leave one hit here.
  EXPECT_GE(mob.Accepted() - before, 3);
}

}  // namespace
}  // namespace dotori::field_test
