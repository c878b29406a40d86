// The character under the HUD's own stick and buttons, driven by fingers as a touch screen
// reports them.
#include <gtest/gtest.h>

#include <cmath>

#include "field/player_controls_builder.h"
#include "field_fixture.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/ui_rect.h"

namespace dotori::field_test {
namespace {

using engine::Input;
namespace layout = field_layout;

constexpr engine::PointerId kThumb = 21;
constexpr engine::PointerId kFinger = 22;
// Inside the stick's area on the lower left; the stick's radius is 130 canvas points.
constexpr Vec2 kThumbDown{400.0f, 800.0f};

class OnScreenStickTest : public FieldTest {
 protected:
  void SetUp() override {
    BuildField();
    scene.BeginBuild();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiRect>();
    GameObject& hud = scene.CreateObject("Hud", &canvas);
    hud.AddComponent<engine::UiRect>().Stretch();
    controls = &BuildPlayerControls(hud);
    scene.EndBuild();
    Frames(1);
  }
  void TearDown() override { Input::Reset(); }

  void StandOnPlatform(float x) {
    player->SetPosition({x, layout::kPlatforms[0].top + layout::kStandingOffset + 0.05f});
    Frames(20);
    ASSERT_TRUE(controller->is_ground);
    ASSERT_FALSE(controller->is_downjump_groundcheck);
  }
  // One frame whose input is a finger going down or up, as the backend feeds it.
  void FingerFrame(engine::PointerId id, bool down, Vec2 at) {
    Input::BeginFrame();
    Input::SetTouchDown(id, down, at);
    scene.Tick(kStep);
  }
  // The thumb lands on the stick and slides by `offset` (canvas points, y down).
  void Thumb(Vec2 offset) {
    FingerFrame(kThumb, true, kThumbDown);
    Input::SetTouchPosition(kThumb, kThumbDown + offset);
    Frames(2);
  }
  Vec2 ButtonCentre(const char* name) const {
    const engine::RectF r = controls->FindChild(name)->GetComponent<engine::UiRect>()->CanvasRect();
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
  }

  GameObject* controls = nullptr;
};

// A thumb pulled down and a little to the side sits, as a thumb on a phone does.
TEST_F(OnScreenStickTest, AThumbPulledRoughlyDownSits) {
  struct Case {
    Vec2 offset;
    bool sits;
  };
  const Case cases[] = {
      {{0.0f, 100.0f}, true},
      {{-30.0f, 90.0f}, true},  // 18 degrees off the vertical
      {{35.0f, 95.0f}, true},
      {{-40.0f, 90.0f}, false},  // 24 degrees: down-left walks left
      {{0.0f, 20.0f}, false},   // resting in the dead zone
      {{100.0f, 100.0f}, false},  // down-right walks right
  };
  for (const Case& c : cases) {
    Thumb(c.offset);
    EXPECT_EQ(controller->is_sit, c.sits) << c.offset.x << "," << c.offset.y;
    FingerFrame(kThumb, false, kThumbDown + c.offset);
    Frames(1);
    EXPECT_FALSE(controller->is_sit);
  }
}

// Touch alone: the thumb sits with the stick, another finger taps jump, the character drops.
TEST_F(OnScreenStickTest, SeatedWithTheStickOnAPlatformTheJumpButtonDropsThroughIt) {
  StandOnPlatform(0.0f);
  Thumb({25.0f, 110.0f});
  ASSERT_TRUE(controller->is_sit);
  const Vec2 jump = ButtonCentre(field_names::kJumpButton);
  FingerFrame(kFinger, true, jump);
  FingerFrame(kFinger, false, jump);
  EXPECT_FALSE(player->GetComponent<engine::CapsuleCollider2D>()->enabled());
  FingerFrame(kThumb, false, kThumbDown);
  Seconds(1.0f);
  EXPECT_NEAR(player->position().y, layout::kFloorTop + layout::kStandingOffset, 0.05f);
  EXPECT_TRUE(controller->is_downjump_groundcheck);
}

TEST_F(OnScreenStickTest, StandingTheJumpButtonJumpsAndStunnedItDoesNothing) {
  StandOnPlatform(0.0f);
  const Vec2 jump = ButtonCentre(field_names::kJumpButton);
  game->is_stern = true;
  FingerFrame(kFinger, true, jump);
  FingerFrame(kFinger, false, jump);
  EXPECT_LT(std::abs(Body().velocity().y), 0.5f);
  game->is_stern = false;
  FingerFrame(kFinger, true, jump);
  FingerFrame(kFinger, false, jump);
  EXPECT_GT(Body().velocity().y, 5.0f);
  EXPECT_TRUE(player->GetComponent<engine::CapsuleCollider2D>()->enabled());
}

// Walking on the stick while another finger taps the attack button: the character swings and
// walks on when the swing ends.
TEST_F(OnScreenStickTest, WalkingOnTheStickWhileAnotherFingerAttacks) {
  Seconds(PlayerController::SKILL_TERM);  // the first attack waits out the start's cool-down
  Thumb({-120.0f, 0.0f});
  ASSERT_TRUE(controller->is_run);
  const float x = player->position().x;
  Frames(10);
  EXPECT_LT(player->position().x, x - 0.2f);

  const Vec2 attack = ButtonCentre(field_names::kAttackButton);
  FingerFrame(kFinger, true, attack);
  FingerFrame(kFinger, false, attack);
  Frames(1);
  EXPECT_EQ(Anim().CurrentStateName(), "Attack");
  EXPECT_TRUE(controls->FindChild(field_names::kJoystick)->GetComponent<engine::FloatingJoystick>()->held());
  Seconds(1.5f);
  const float after_swing = player->position().x;
  Frames(10);
  EXPECT_LT(player->position().x, after_swing - 0.2f);
}

}  // namespace
}  // namespace dotori::field_test
