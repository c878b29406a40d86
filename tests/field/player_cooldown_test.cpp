/*
 * Checks how basic attacks and skills share one cool-down in the player controller, what a skill
 * costs in HP and how the automatic skill choice falls back. Tests press keys or call the
 * controller directly, let frames run, then read the animator state, the HP and cool_time.
 * cool_time counts up from the attempt that last restarted it, so the set-up first lets it run
 * out.
 */
#include <gtest/gtest.h>

#include "field_fixture.h"

namespace dotori::field_test {
namespace {

using engine::Input;
using engine::Key;

class CoolDownTest : public FieldTest {
 protected:
  // With 1000 total HP the costs come out as 50 for button 1 and 300 for button 2; button 3 stays
  // empty (-1).
  void SetUp() override {
    BuildField();
    prefs->use_skill01 = 9;   // skill 1, 5 % of HP
    prefs->use_skill02 = 15;  // skill 7, 30 % of HP
    prefs->use_skill03 = -1;
    Player().total_hp = 1000;
    Player().current_hp = 1000;
    Seconds(PlayerController::SKILL_TERM);  // the start counts as after a skill
  }
  std::string State() const { return Anim().CurrentStateName(); }
  // Lets the current attack or skill play out.
  void PlayOut() {
    // The cap ends the loop even if the attack never finishes: 200 frames of 0.02 s are 4 s.
    for (int i = 0; i < 200 && controller->IsAttacking(); ++i) Frames(1);
  }
};

TEST_F(CoolDownTest, ASkillRightAfterABasicAttackWaitsThreeSeconds) {
  Press(Key::A);
  EXPECT_EQ(State(), "Attack");
  PlayOut();
  Press(Key::Num1);
  EXPECT_NE(State(), "Skill01");
  EXPECT_EQ(Player().current_hp, 1000);
  // The refused attempt restarted nothing: the cool-down counts from the basic attack.
  Seconds(3.0f - 0.4f - 0.02f);
  // Only about 2.58 s have passed since the refused press, so this succeeds only if that press
  // left the count alone.
  Press(Key::Num1);
  EXPECT_EQ(State(), "Skill01");
  EXPECT_EQ(Player().current_hp, 950);
}

TEST_F(CoolDownTest, ABasicAttackRightAfterASkillWaitsThreeSeconds) {
  Press(Key::Num1);
  ASSERT_EQ(State(), "Skill01");
  PlayOut();
  Press(Key::A);
  EXPECT_NE(State(), "Attack");
  Seconds(1.0f);
  Press(Key::A);
  EXPECT_NE(State(), "Attack");
  // Two seconds are enough only because the refused press one second in did not restart the count.
  Seconds(2.0f);
  Press(Key::A);
  EXPECT_EQ(State(), "Attack");
}

TEST_F(CoolDownTest, BasicAttacksFollowOneAnotherAtOnce) {
  Press(Key::A);
  PlayOut();
  Press(Key::A);
  EXPECT_EQ(State(), "Attack");
  EXPECT_TRUE(controller->is_prev_default_attack);
  EXPECT_FLOAT_EQ(controller->cool_time, 0.0f);
}

TEST_F(CoolDownTest, AnAttackUnderWayIsNotRestartedByAnotherRequest) {
  controller->Attack();
  Frames(5);
  const float into = Anim().NormalizedTime();
  controller->Attack();
  EXPECT_EQ(State(), "Attack");
  EXPECT_FLOAT_EQ(Anim().NormalizedTime(), into);
}

// The cost is 300, so 300 HP would leave 0 and is refused, while 301 leaves 1 and plays.
struct CostCase {
  int current_hp;
  bool plays;
  int hp_after;
};

class SkillCostTest : public CoolDownTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(SkillCostTest, ASkillNeverSpendsTheLastHp) {
  Player().current_hp = GetParam().current_hp;
  Press(Key::Num2);  // skill 7: 30 % of 1000
  EXPECT_EQ(State() == "Skill07", GetParam().plays);
  EXPECT_EQ(Player().current_hp, GetParam().hp_after);
  EXPECT_LT(controller->cool_time, 0.05f);  // the attempt counts either way
}

INSTANTIATE_TEST_SUITE_P(Skill7, SkillCostTest,
                         ::testing::Values(CostCase{300, false, 300}, CostCase{301, true, 1},
                                           CostCase{1000, true, 700}));

TEST_F(CoolDownTest, AnEmptyButtonRestartsTheCoolDown) {
  Press(Key::Num3);
  EXPECT_LT(controller->cool_time, 0.05f);
  EXPECT_FALSE(controller->IsAttacking());
  // Button 1 holds a valid skill and was ready before the empty press, so only the restarted count
  // can refuse it.
  Press(Key::Num1);
  EXPECT_NE(State(), "Skill01");
}

TEST_F(CoolDownTest, AStoredCodeThatIsNoActiveSkillActsAsAnEmptyButton) {
  // Codes 9, 10, 11 and 15 play skills 1, 2, 3 and 7, eight less than the code; 3 matches none.
  prefs->use_skill03 = 3;
  Press(Key::Num3);
  EXPECT_FALSE(controller->IsAttacking());
  EXPECT_EQ(Player().current_hp, 1000);
}

TEST_F(CoolDownTest, WhileStunnedASkillPaysItsCostButDoesNotPlay) {
  hit->Stern();
  controller->Skill(0);
  EXPECT_FALSE(controller->IsAttacking());
  EXPECT_EQ(Player().current_hp, 950);
  EXPECT_FALSE(controller->is_prev_default_attack);
}

TEST_F(CoolDownTest, TheShadesFillAfterAnActionAndEmptyOverThreeSeconds) {
  // Shades as the HUD builds them.
  scene.BeginBuild();
  std::array<engine::Image*, PlayerController::kSkillGageCount> shades{};
  for (auto& shade : shades) {
    GameObject& o = scene.CreateObject("shade");
    shade = &o.AddComponent<engine::Image>();
  }
  scene.EndBuild();
  for (std::size_t i = 0; i < shades.size(); ++i) controller->skill_gage[i] = shades[i]->RefAs(shades[i]);
  Press(Key::A);
  Frames(1);  // the shades are drawn before the keys are read
  // The fill is 1 - cool_time / 3: one frame gives 0.993, about 1.52 s gives 0.493, and past 3 s
  // it stays at 0.
  EXPECT_NEAR(shades[0]->fill_amount(), 1.0f - 0.02f / 3.0f, 1e-4f);
  Seconds(1.5f);
  EXPECT_NEAR(shades[3]->fill_amount(), 0.5f - 0.02f / 3.0f, 0.01f);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(shades[1]->fill_amount(), 0.0f);
}

// roll is the zero-based button drawn. If that button is empty the next one is tried, wrapping
// around: roll 2 with button 3 empty plays button 1.
struct AutoSkillCase {
  int roll;
  std::array<int, 3> buttons;
  const char* state;  // "" when nothing plays
};

class AutoSkillTest : public CoolDownTest, public ::testing::WithParamInterface<AutoSkillCase> {};

TEST_P(AutoSkillTest, PicksTheDrawnButtonOrTheNextOneOnce) {
  prefs->use_skill01 = GetParam().buttons[0];
  prefs->use_skill02 = GetParam().buttons[1];
  prefs->use_skill03 = GetParam().buttons[2];
  ForceRoll(GetParam().roll);
  controller->AutoSkill();
  // The animator has a state name even when nothing plays, so an idle controller is mapped to the
  // empty string.
  EXPECT_EQ(controller->IsAttacking() ? State() : std::string(), GetParam().state);
  EXPECT_LT(controller->cool_time, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AutoSkillTest,
                         ::testing::Values(AutoSkillCase{0, {9, 10, 11}, "Skill01"},
                                           AutoSkillCase{0, {-1, 10, 11}, "Skill02"},
                                           AutoSkillCase{1, {9, -1, 11}, "Skill03"},
                                           AutoSkillCase{2, {9, 10, -1}, "Skill01"},
                                           // The fallback is taken once: button 1 empty too.
                                           AutoSkillCase{0, {-1, -1, 11}, ""}));

}  // namespace
}  // namespace dotori::field_test
