#include "platform/ui/floating_joystick.h"

#include <cmath>

#include "platform/ui/image.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

// The left half of the screen; a background 200 wide (radius 100) with its handle.
class JoystickTest : public UiSceneTest {
 protected:
  JoystickTest() {
    GameObject& area = Box("JoystickArea", canvas(), {0, 0, 960, 1080});
    joystick = &area.AddComponent<FloatingJoystick>();
    GameObject& bg = Box("Background", area, {0, 0, 200, 200});
    bg.AddComponent<Image>();
    GameObject& knob = Box("Handle", bg, {0, 0, 80, 80});
    knob.AddComponent<Image>();
    joystick->SetBackground(*bg.GetComponent<UiRect>());
    joystick->SetHandle(*knob.GetComponent<UiRect>());
    background = &bg;
    handle = knob.GetComponent<UiRect>();
  }
  FloatingJoystick* joystick = nullptr;
  GameObject* background = nullptr;
  UiRect* handle = nullptr;
};

TEST_F(JoystickTest, AppearsWhereTheThumbLands) {
  EXPECT_FALSE(background->activeSelf());
  Press({300, 700});
  EXPECT_TRUE(background->activeSelf());
  const RectF bg = background->GetComponent<UiRect>()->CanvasRect();
  EXPECT_FLOAT_EQ(bg.x + bg.w / 2, 300.0f);
  EXPECT_FLOAT_EQ(bg.y + bg.h / 2, 700.0f);
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
  EXPECT_EQ(joystick->Vertical(), 0.0f);
}

TEST_F(JoystickTest, ValuesFollowTheThumbWithUpPositive) {
  Press({300, 700});
  MoveTo({350, 650});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(joystick->Vertical(), 0.5f);
  const RectF h = handle->CanvasRect();
  EXPECT_FLOAT_EQ(h.x + h.w / 2, 350.0f);
  EXPECT_FLOAT_EQ(h.y + h.h / 2, 650.0f);
}

TEST_F(JoystickTest, ValuesStayWithinOne) {
  Press({300, 700});
  MoveTo({900, 700});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1.0f);
  EXPECT_FLOAT_EQ(joystick->Vertical(), 0.0f);
  MoveTo({300 - 5000, 700 + 5000});
  EXPECT_NEAR(joystick->Horizontal(), -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(joystick->Vertical(), -std::sqrt(0.5f), 1e-5f);
  MoveTo({300, -3000});
  EXPECT_FLOAT_EQ(joystick->Vertical(), 1.0f);
}

TEST_F(JoystickTest, ZeroAndHiddenAfterRelease) {
  Press({300, 700});
  MoveTo({400, 700});
  ASSERT_FLOAT_EQ(joystick->Horizontal(), 1.0f);
  Release({400, 700});
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
  EXPECT_EQ(joystick->Vertical(), 0.0f);
  EXPECT_FALSE(background->activeSelf());
  EXPECT_FALSE(joystick->held());
}

TEST_F(JoystickTest, TheValueIsCurrentWhenReadBeforeTheUiHearsTheFrame) {
  Press({300, 700});
  Input::SetPointerPosition({380, 700});  // the backend fed this frame's pointer; no frame ran yet
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.8f);
  Input::SetPointerDown(false, {380, 700});
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
}

TEST_F(JoystickTest, OutsideItsAreaItDoesNotAppear) {
  Press({1500, 700});
  EXPECT_FALSE(joystick->held());
  EXPECT_FALSE(background->activeSelf());
}

TEST_F(JoystickTest, AControllerStickReadsThroughWhenNotHeld) {
  Input::SetPadAxes({0.4f, -0.6f});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.4f);
  EXPECT_FLOAT_EQ(joystick->Vertical(), -0.6f);
  Press({300, 700});
  MoveTo({250, 700});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), -0.5f);
  EXPECT_FLOAT_EQ(joystick->Vertical(), 0.0f);
}

TEST_F(JoystickTest, ADeadZoneReadsAsZero) {
  joystick->dead_zone = 0.2f;
  Press({300, 700});
  MoveTo({310, 700});
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
  MoveTo({350, 700});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.5f);
}

TEST_F(JoystickTest, HiddenWhileHeldLetsGo) {
  Press({300, 700});
  joystick->gameObject().SetActive(false);
  Frame();
  joystick->gameObject().SetActive(true);
  EXPECT_FALSE(joystick->held());
  EXPECT_FALSE(background->activeSelf());
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
}

}  // namespace
}  // namespace engine
