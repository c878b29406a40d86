#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "field/field_layout.h"
#include "field/mob_controller.h"
#include "mob_fixture.h"

namespace dotori::mob_test {
namespace {

class MobWalkTest : public MobTest {
 protected:
  struct Turn {
    float x;
    float new_scale;
  };
  // Frames over `seconds`, noting every turn (a change of the horizontal scale) and where.
  std::vector<Turn> WalkAndWatch(GameObject& mob, float seconds) {
    std::vector<Turn> turns;
    float scale = mob.localScale().x;
    const int frames = static_cast<int>(seconds / kStep);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const float now = mob.localScale().x;
      if (now != scale) turns.push_back({mob.position().x, now});
      scale = now;
      EXPECT_GT(mob.position().x, -10.0f);
      EXPECT_LT(mob.position().x, 10.0f);
    }
    return turns;
  }
};

struct FacingCase {
  bool highest_roll;  // the facing draw over [0, 2): 0 faces right
  float first_scale;
  float first_turn_sign;  // which turning line comes first
};

void PrintTo(const FacingCase& c, std::ostream* os) { *os << (c.first_scale < 0.0f ? "facing right" : "facing left"); }

class MobTurnTest : public MobWalkTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(MobTurnTest, WalksToATurningLineTurnsAndWalksToTheOther) {
  const FacingCase& c = GetParam();
  BuildField(2);  // the spear goblin walks 5 units a second
  RollRecorder rolls;
  rolls.highest = c.highest_roll;
  rolls.Install();
  GameObject& mob = Spawn({0.0f, kStandingY});
  EXPECT_EQ(mob.localScale().x, c.first_scale);
  EXPECT_FLOAT_EQ(mob.GetComponent<MobController>()->target_pos_x, 9.0f * c.first_turn_sign);

  const std::vector<Turn> turns = WalkAndWatch(mob, 12.0f);

  ASSERT_GE(turns.size(), 3u);
  float line = c.first_turn_sign;
  for (std::size_t i = 0; i < 3; ++i) {
    // The first frame whose truncated x is on the line: [9, 10) on the right, (-10, -9] on the left.
    if (line > 0.0f) {
      EXPECT_GE(turns[i].x, 9.0f) << "turn " << i;
      EXPECT_LT(turns[i].x, 9.0f + 0.1f + 1e-3f) << "turn " << i;
      EXPECT_EQ(turns[i].new_scale, 1.0f) << "turn " << i;
    } else {
      EXPECT_LE(turns[i].x, -9.0f) << "turn " << i;
      EXPECT_GT(turns[i].x, -9.0f - 0.1f - 1e-3f) << "turn " << i;
      EXPECT_EQ(turns[i].new_scale, -1.0f) << "turn " << i;
    }
    line = -line;
  }
}

INSTANTIATE_TEST_SUITE_P(Facings, MobTurnTest,
                         ::testing::Values(FacingCase{false, -1.0f, 1.0f}, FacingCase{true, 1.0f, -1.0f}));

TEST_F(MobWalkTest, StandsForTwoSecondsThenRunsAtItsKindsSpeed) {
  BuildField(1);  // the axe goblin walks 2 units a second
  RollRecorder rolls;
  rolls.Install();  // faces right
  GameObject& mob = Spawn({0.0f, kStandingY});
  Seconds(1.9f);
  EXPECT_NEAR(mob.position().x, 0.0f, 1e-4f);
  EXPECT_TRUE(AnimOf(mob).IsName("Idle"));
  Seconds(0.2f);
  EXPECT_TRUE(AnimOf(mob).IsName("Run"));
  const float from = mob.position().x;
  Seconds(1.0f);
  EXPECT_NEAR(mob.position().x - from, 2.0f, 0.05f);
}

TEST_F(MobWalkTest, AHitStopsTheWalkWhileItPlaysThenTheMobWalksOnTheSameWay) {
  BuildField(1);
  Row().total_hp = 100;
  RollRecorder rolls;
  rolls.Install();  // faces right
  GameObject& mob = Spawn({0.0f, kStandingY});
  Seconds(2.5f);
  const float before = mob.position().x;
  ASSERT_GT(before, 0.5f);

  Hit(mob, 1);
  ASSERT_TRUE(AnimOf(mob).IsName("Hit"));
  int hit_frames = 0;
  while (AnimOf(mob).IsName("Hit") && hit_frames < 100) {
    Frames(1);
    ++hit_frames;
    if (AnimOf(mob).IsName("Hit")) {
      EXPECT_NEAR(mob.position().x, before, 1e-4f);
    }
  }
  EXPECT_GT(hit_frames, 1);
  EXPECT_TRUE(AnimOf(mob).IsName("Run"));
  const float resumed = mob.position().x;
  Seconds(0.5f);
  EXPECT_GT(mob.position().x, resumed + 0.5f);
  EXPECT_EQ(mob.localScale().x, -1.0f);
}

// Rolling off a platform's edge pushes a body sideways; a mob must not keep that push, or it
// walks slower one way and faster the other and drifts while it stands.
TEST_F(MobWalkTest, AfterFallingOffAPlatformTheMobWalksAtItsKindsSpeedBothWaysAndStandsStill) {
  BuildField(1);  // the axe goblin walks 2 units a second
  Row().total_hp = 100;
  RollRecorder rolls;
  rolls.highest = true;  // faces left
  rolls.Install();
  const float platform_y = field_layout::kPlatforms[0].top + (kStandingY - field_layout::kFloorTop);
  GameObject& mob = Spawn({-7.0f, platform_y});
  Seconds(2.0f + 0.6f + 1.2f);  // stands, walks off the left end and falls to the floor
  ASSERT_LT(mob.position().y, field_layout::kPlatforms[0].top - 1.0f) << "the mob did not fall";
  while (mob.localScale().x != -1.0f) Frames(1);  // turns at the left line
  Seconds(0.2f);
  const float right_from = mob.position().x;
  Seconds(1.0f);
  EXPECT_NEAR(mob.position().x - right_from, 2.0f, 0.01f) << "walking right";

  Hit(mob, 1);
  const float hit_at = mob.position().x;
  while (AnimOf(mob).IsName("Hit")) {
    EXPECT_NEAR(mob.position().x, hit_at, 1e-4f) << "standing while hit";
    Frames(1);
  }
  while (mob.localScale().x != 1.0f) Frames(1);  // turns at the right line
  Seconds(0.2f);
  const float left_from = mob.position().x;
  Seconds(1.0f);
  EXPECT_NEAR(left_from - mob.position().x, 2.0f, 0.01f) << "walking left";
}

TEST_F(MobWalkTest, ADyingMobStandsStill) {
  BuildField(1);
  Row().total_hp = 1;
  GameObject& mob = Spawn({0.0f, kStandingY});
  Seconds(2.5f);
  Hit(mob, 5);
  const float at = mob.position().x;
  Seconds(2.0f);
  EXPECT_TRUE(AnimOf(mob).IsName("Die"));
  EXPECT_NEAR(mob.position().x, at, 1e-4f);
}

}  // namespace
}  // namespace dotori::mob_test
