/*
 * Checks the built map together with the character: where it rests, what the map holds, and how
 * auto-play and the on-screen controls drive it. Each test starts from SetUp, which builds the
 * field and lets the character settle for a few frames. The driving tests raise static events, set
 * pad axes or invoke a button, then read the character's position or its animation state. Events
 * act on the controller directly, while physics and the cool-down shades need frames to pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "field/auto_mode_attack.h"
#include "field/auto_play.h"
#include "field/player_controls_builder.h"
#include "field_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/input/actions.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/ui_rect.h"

namespace dotori::field_test {
namespace {

namespace layout = field_layout;

class FieldMapTest : public FieldTest {
 protected:
  void SetUp() override { BuildField(); }
  // The result of Find is dereferenced unchecked, so the index must name a waypoint the map has;
  // the tests use 0 to 3.
  GameObject& Waypoint(int i) const {
    return *scene.Find(std::string(field_names::kAutoPlayPoints) + "/" + field_names::kWaypointPrefix +
                       std::to_string(i));
  }
};

TEST_F(FieldMapTest, TheCharacterRestsOnAGroundFloorWhoseTopIsAtMinusThreePointEight) {
  Seconds(1.0f);
  // The position is the character's middle, so half its height is taken off to get its feet.
  EXPECT_NEAR(player->position().y - layout::kCharacterHalfHeight, layout::kFloorTop, 0.03f);
  EXPECT_TRUE(controller->is_ground);
  EXPECT_TRUE(controller->is_downjump_groundcheck);
  EXPECT_EQ(scene.FindAllWithTag("Ground").size(), 1u);
  EXPECT_EQ(scene.FindAllWithTag("Block").size(), layout::kPlatforms.size());
  EXPECT_EQ(scene.FindAllWithTag("Player").size(), 1u);
}

TEST_F(FieldMapTest, SpawnPointsLieBetweenTheTurningLines) {
  GameObject& folder = *scene.Find(field_names::kRespawnPoints);
  ASSERT_EQ(folder.ChildCount(), layout::kSpawnPoints.size());
  for (std::size_t i = 0; i < folder.ChildCount(); ++i) {
    const GameObject& point = folder.Child(i);
    // Numbers have two digits: index 9 gives RespawnPoint09 and index 10 gives RespawnPoint10.
    EXPECT_EQ(point.name(), (i < 10 ? "RespawnPoint0" : "RespawnPoint") + std::to_string(i));
    EXPECT_GT(point.position().x, -layout::kMobTurnX);
    EXPECT_LT(point.position().x, layout::kMobTurnX);
  }
  EXPECT_NE(scene.Find(field_names::kMobFolder), nullptr);
  EXPECT_NE(scene.Find(field_names::kEffectFolder), nullptr);
}

TEST_F(FieldMapTest, TheWaypointsMakeALoopOverThePlatform) {
  // A height of -1 parts the two levels. Points 3 and 2 lie below, left and right; 0 and 1 lie
  // above them, at most 0.31 to the side. The round is therefore up from 3 to 0, right to 1, down
  // to 2 and left back to 3.
  EXPECT_LT(Waypoint(3).position().y, -1.0f);
  EXPECT_LT(Waypoint(2).position().y, -1.0f);
  EXPECT_GT(Waypoint(0).position().y, -1.0f);
  EXPECT_GT(Waypoint(1).position().y, -1.0f);
  EXPECT_LT(Waypoint(3).position().x, Waypoint(2).position().x);
  EXPECT_NEAR(Waypoint(0).position().x, Waypoint(3).position().x, 0.31f);
  EXPECT_NEAR(Waypoint(2).position().x, Waypoint(1).position().x, 0.31f);
}

// Auto-play's patrol, as its own component will drive it: each frame the action of the current
// point, and the next point once within 0.6.
TEST_F(FieldMapTest, TheAutoPlayLoopCanBeWalkedRound) {
  // Entry i is the action that leads to waypoint i, not the one that leaves it: Jump goes up to 0
  // and LeftMove goes back to 3.
  engine::Event<>* actions[4] = {&AutoPlay::Jump, &AutoPlay::RightMove, &AutoPlay::DownJump,
                                       &AutoPlay::LeftMove};
  game->auto_play = true;
  int index = 3;
  std::string visited;
  // Eight visits are two full rounds. The limit of 3000 frames ends a walk that gets stuck, which
  // then fails on the shorter string.
  for (int frame = 0; frame < 60 * 50 && visited.size() < 8; ++frame) {
    actions[index]->Raise();
    const Vec2 d = player->position() - Waypoint(index).position();
    if (d.Length() <= 0.6f) {
      visited += std::to_string(index);
      index = (index + 1) % 4;
    }
    Frames(1);
  }
  EXPECT_EQ(visited, "30123012");
}

TEST_F(FieldMapTest, AutoPlaySignalsReachTheControllerOnlyWhileItIsEnabled) {
  Seconds(PlayerController::SKILL_TERM);
  AutoModeAttack::Attack.Raise();
  EXPECT_EQ(Anim().CurrentStateName(), "Attack");
  Seconds(1.0f);
  controller->SetEnabled(false);
  const float x = player->position().x;
  AutoPlay::LeftMove.Raise();
  // No frame runs between the event and the reading, so the exact comparison holds and any
  // movement would come from the event's handler alone.
  EXPECT_FLOAT_EQ(player->position().x, x);
  controller->SetEnabled(true);
  AutoPlay::LeftMove.Raise();
  EXPECT_LT(player->position().x, x);
}

TEST_F(FieldMapTest, TheOnScreenControlsDriveTheCharacter) {
  scene.BeginBuild();
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::UiRect>();
  GameObject& hud = scene.CreateObject("Hud", &canvas);
  hud.AddComponent<engine::UiRect>().Stretch();
  GameObject& controls = BuildPlayerControls(hud);
  scene.EndBuild();

  // The HUD's stick is the character's move axis.
  auto* stick = controls.FindChild(field_names::kJoystick)->GetComponent<engine::FloatingJoystick>();
  ASSERT_NE(stick, nullptr);
  engine::Input::SetPadAxes({0.0f, -0.6f});
  EXPECT_EQ(engine::Actions::MoveAxis(), (Vec2{0.0f, -1.0f}));  // shaped by the stick: straight down
  for (const auto& shade : controller->skill_gage) EXPECT_TRUE(shade.Alive());
  ASSERT_NE(controls.FindChild("SkillButton03/CoolDown"), nullptr);
  ASSERT_NE(controls.FindChild("SkillButton01/Icon"), nullptr);

  // Puts skill code 9 into the second slot; the button plays the skill stored there, whose
  // animation state is Skill01.
  prefs->use_skill02 = 9;
  Seconds(PlayerController::SKILL_TERM);
  controls.FindChild("SkillButton02")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Anim().CurrentStateName(), "Skill01");
  Frames(1);
  // The skill was used through another button, yet the attack button is shaded too. After a single
  // frame the shade is still almost full.
  EXPECT_GT(controls.FindChild("AttackButton/CoolDown")->GetComponent<engine::Image>()->fill_amount(), 0.99f);
}

}  // namespace
}  // namespace dotori::field_test
