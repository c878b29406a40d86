#include <gtest/gtest.h>

#include <algorithm>

#include "field/camera_controller.h"
#include "field/field_framing.h"
#include "field_fixture.h"

namespace dotori::field_test {
namespace {

using engine::Input;
using engine::Key;
namespace layout = field_layout;

class MovementTest : public FieldTest {
 protected:
  void SetUp() override { BuildField(); }
  // Puts the character on the lower platform and lets it settle there.
  void StandOnPlatform(float x) {
    player->SetPosition({x, layout::kPlatforms[0].top + layout::kStandingOffset + 0.05f});
    Frames(20);
    ASSERT_TRUE(controller->is_ground);
    ASSERT_FALSE(controller->is_downjump_groundcheck);
  }
};

struct SpeedCase {
  int player_speed;
  float units_per_second;
};

class WalkingSpeedTest : public MovementTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WalkingSpeedTest, WalksPlayerSpeedTimesTwoHundredthsUnitsASecond) {
  Player().player_speed = GetParam().player_speed;
  const float start = player->position().x;
  Input::SetKey(Key::Right, true);
  Seconds(1.0f);
  EXPECT_NEAR(player->position().x - start, GetParam().units_per_second, 0.02f);
  EXPECT_FLOAT_EQ(controller->move_speed, GetParam().units_per_second);
  EXPECT_TRUE(controller->is_run);
  EXPECT_EQ(player->localScale().x, -1.0f);  // faces right
}

INSTANTIATE_TEST_SUITE_P(Speeds, WalkingSpeedTest,
                         ::testing::Values(SpeedCase{100, 2.0f}, SpeedCase{150, 3.0f}, SpeedCase{50, 1.0f}));

TEST_F(MovementTest, LeftWinsOverAStickPushedRight) {
  Input::SetPadAxes({1.0f, 0.0f});
  Input::SetKey(Key::Left, true);
  const float start = player->position().x;
  Seconds(0.5f);
  EXPECT_NEAR(player->position().x - start, -1.0f, 0.02f);
  EXPECT_EQ(player->localScale().x, 1.0f);  // faces left
}

TEST_F(MovementTest, StandsStillWithoutInputAndStopsRunning) {
  Input::SetKey(Key::Left, true);
  Seconds(0.2f);
  Input::SetKey(Key::Left, false);
  Frames(1);
  const float x = player->position().x;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(player->position().x, x);
  EXPECT_FALSE(controller->is_run);
  EXPECT_FALSE(Anim().GetBool("is_run"));
}

TEST_F(MovementTest, SeatedOrAttackingItDoesNotWalk) {
  Seconds(PlayerController::SKILL_TERM);  // the start counts as after a skill
  Input::SetKey(Key::Down, true);
  Input::SetKey(Key::Left, true);
  const float x = player->position().x;
  Seconds(0.5f);
  EXPECT_TRUE(controller->is_sit);
  EXPECT_TRUE(Anim().GetBool("is_sit"));
  EXPECT_FLOAT_EQ(player->position().x, x);

  Input::SetKey(Key::Down, false);
  controller->Attack();
  Frames(5);  // still swinging
  EXPECT_TRUE(controller->IsAttacking());
  EXPECT_FLOAT_EQ(player->position().x, x);
}

TEST_F(MovementTest, SpaceJumpsAboutThreeUnitsAndLandsOnThePlatformAbove) {
  const float floor_y = player->position().y;
  Press(Key::Space);
  EXPECT_FALSE(controller->is_ground);
  float top = floor_y;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    top = std::max(top, player->position().y);
  }
  EXPECT_GT(top - floor_y, 2.8f);
  // The lower platform spans the map's middle: the jump ends standing on it.
  EXPECT_NEAR(player->position().y, layout::kPlatforms[0].top + layout::kStandingOffset, 0.05f);
  EXPECT_TRUE(controller->is_ground);
  EXPECT_FALSE(controller->is_downjump_groundcheck);
}

TEST_F(MovementTest, LandingIsNotReportedWhileRisingThroughAPlatform) {
  Press(Key::Space);
  bool passed_platform = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    if (Body().velocity().y > 0.0f) {
      EXPECT_FALSE(controller->is_ground) << "rising at y " << player->position().y;
      if (player->position().y - layout::kStandingOffset > layout::kPlatforms[0].top - 0.3f) passed_platform = true;
    }
  }
  EXPECT_TRUE(passed_platform);
  EXPECT_TRUE(controller->is_ground);
}

TEST_F(MovementTest, SpaceWhileSeatedOnAPlatformDropsThroughIt) {
  StandOnPlatform(0.0f);
  Input::SetKey(Key::Down, true);
  Frames(2);
  ASSERT_TRUE(controller->is_sit);
  Press(Key::Space);
  auto& capsule = *player->GetComponent<engine::CapsuleCollider2D>();
  EXPECT_FALSE(capsule.enabled());
  Seconds(0.26f);
  EXPECT_FALSE(capsule.enabled());
  Seconds(0.06f);
  EXPECT_TRUE(capsule.enabled());
  Input::SetKey(Key::Down, false);
  Seconds(1.0f);
  EXPECT_NEAR(player->position().y, layout::kFloorTop + layout::kStandingOffset, 0.05f);
  EXPECT_TRUE(controller->is_ground);
  EXPECT_TRUE(controller->is_downjump_groundcheck);
}

TEST_F(MovementTest, SpaceWhileSeatedOnTheFloorOnlyPlaysTheJumpSound) {
  Input::SetKey(Key::Down, true);
  Frames(2);
  const Vec2 before = player->position();
  Press(Key::Space);
  EXPECT_TRUE(player->GetComponent<engine::CapsuleCollider2D>()->enabled());
  Seconds(0.5f);
  EXPECT_NEAR(player->position().y, before.y, 0.01f);
  EXPECT_TRUE(controller->is_ground);
}

TEST_F(MovementTest, StandingSpaceOnAPlatformJumpsInsteadOfDropping) {
  StandOnPlatform(0.0f);
  Press(Key::Space);
  EXPECT_TRUE(player->GetComponent<engine::CapsuleCollider2D>()->enabled());
  EXPECT_GT(Body().velocity().y, 5.0f);
}

TEST_F(MovementTest, WallsKeepTheCharacterOnTheMap) {
  Player().player_speed = 400;
  Input::SetKey(Key::Left, true);
  Seconds(4.0f);
  EXPECT_GT(player->position().x, layout::kLeftEnd - 0.05f);
  EXPECT_LT(player->position().x, layout::kLeftEnd + 1.0f);
}

TEST_F(MovementTest, AStunnedCharacterIgnoresInputAndShowsStanding) {
  hit->Stern();
  Input::SetKey(Key::Left, true);
  const float x = player->position().x;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(player->position().x, x);
  EXPECT_FALSE(Anim().GetBool("is_run"));
  EXPECT_TRUE(Anim().GetBool("is_ground"));
}

TEST_F(MovementTest, CameraFollowsTheCharacterSmoothly) {
  GameObject& camera = *scene.Find(field_names::kCamera);
  const auto& follow = *camera.GetComponent<CameraController>();
  player->SetPosition({5.0f, player->position().y});
  const Vec2 from = camera.position();
  Frames(1);
  // One frame of 0.02 s at smoothing 2 covers 4 % of the way.
  const Vec2 goal{player->position().x, follow.GoalY(player->position().y)};
  EXPECT_NEAR(camera.position().x, from.x + (goal.x - from.x) * 0.04f, 0.02f);
  EXPECT_NEAR(camera.position().y, from.y + (goal.y - from.y) * 0.04f, 0.001f);
  Seconds(5.0f);
  EXPECT_NEAR(camera.position().x, 5.0f, 0.05f);
  EXPECT_NEAR(camera.position().y, follow.GoalY(player->position().y), 0.05f);
}

// The camera frames the floor and both platform rows whether the character stands on the floor,
// the lower or an upper platform; only a jump above the upper platforms lifts it, so far that the
// character stays under the HUD's top strip.
TEST_F(MovementTest, CameraKeepsTheFieldFramedWhereverTheCharacterStands) {
  GameObject& camera = *scene.Find(field_names::kCamera);
  const auto& follow = *camera.GetComponent<CameraController>();
  namespace framing = field_framing;
  // Framed from the start.
  EXPECT_GE(camera.position().y, framing::kCameraLowestY);
  EXPECT_LE(camera.position().y, framing::kCameraHighestY);
  struct Case {
    const char* where;
    float root_y;
  };
  const float floor = layout::kFloorTop + layout::kStandingOffset;
  const float lower = layout::kPlatforms[0].top + layout::kStandingOffset;
  const float upper = layout::kPlatforms[1].top + layout::kStandingOffset;
  for (const Case& c : {Case{"floor", floor}, Case{"jump off the floor", floor + 3.2f}, Case{"lower platform", lower},
                        Case{"upper platform", upper}}) {
    SCOPED_TRACE(c.where);
    EXPECT_GE(follow.GoalY(c.root_y), framing::kCameraLowestY);
    EXPECT_LE(follow.GoalY(c.root_y), framing::kCameraHighestY);
  }
  // At the top of a jump off an upper platform the character's head sits just under the strip.
  const float apex = upper + 3.2f;
  const float rows_above_centre = (apex + framing::kCharacterReach - follow.GoalY(apex)) * framing::kRowsPerUnit;
  EXPECT_NEAR(rows_above_centre, framing::kCanvasRows * 0.5f - framing::kHudTopRows, 0.5f);

  // Jumping off an upper platform, the character never rises past that line, however fast it
  // climbs, and the camera settles back into its frame after it lands.
  player->SetPosition({4.0f, upper + 0.05f});
  Seconds(1.0f);
  ASSERT_TRUE(controller->is_ground);
  Press(Key::Space);
  float highest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    highest = std::max(highest, player->position().y);
    EXPECT_LE(player->position().y - camera.position().y, framing::kCharacterAboveCamera + 1e-4f) << frame;
  }
  EXPECT_GT(highest, upper + 2.5f);  // it did jump
  Seconds(4.0f);
  EXPECT_LE(camera.position().y, framing::kCameraHighestY + 0.02f);

  // Standing on an upper platform for a while leaves the camera framed.
  player->SetPosition({4.0f, upper + 0.05f});
  Seconds(3.0f);
  ASSERT_TRUE(controller->is_ground);
  EXPECT_GE(camera.position().y, framing::kCameraLowestY - 0.01f);
  EXPECT_LE(camera.position().y, framing::kCameraHighestY + 0.01f);
}

// Without limits the rule is the plain one: the target's height plus the offset.
TEST(CameraControllerRule, WithoutLimitsTheGoalIsTheTargetPlusTheOffset) {
  CameraController follow;
  for (float y : {-3.2f, 0.0f, 2.4f, 40.0f}) EXPECT_FLOAT_EQ(follow.GoalY(y), y + follow.PosY);
}

}  // namespace
}  // namespace dotori::field_test
