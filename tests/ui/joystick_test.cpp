/*
 * Feeds simulated presses, touches and pad axes to a floating joystick and checks the value it
 * reports, where its background and handle are drawn, and when it lets go. The fixture builds the
 * stick inside a canvas area; the tests then move a thumb with helpers such as Press and MoveTo,
 * or write to Input directly when they need control over whether a frame runs before the value is
 * read. Canvas y grows downward while the reported vertical is positive upward, so expected signs
 * are flipped. The direction rules are also tested alone through the static Shape function, with
 * no scene.
 */
#include "platform/ui/floating_joystick.h"

#include <cmath>
#include <vector>

#include "platform/input/actions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

// The left half of the screen; a background 200 wide (radius 100) with its handle.
class JoystickTest : public UiSceneTest {
 protected:
  // Expected values in the tests are the thumb's offset from the press point divided by the
  // background's radius, so 50 pixels reads 0.5. Resizing the background changes those numbers.
  // The handle is a child of the background and so is hidden along with it.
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
  // Plain pointers into objects of the test scene, which the fixture does not delete. The
  // background is kept as an object because tests ask whether it is active; of the handle only the
  // rect is needed.
  FloatingJoystick* joystick = nullptr;
  GameObject* background = nullptr;
  UiRect* handle = nullptr;
};

TEST_F(JoystickTest, AppearsWhereTheThumbLands) {
  // The fixture never hides the background, so it is the joystick that must have done it before
  // the first press.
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
  // The thumb goes 50 right and 50 up, as y falls from 700 to 650. Over a radius of 100 that gives
  // 0.5 on both axes, with the y sign flipped.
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
  // The limit applies to the length of the offset, not to each axis alone. A far diagonal
  // therefore reads about 0.707 on both axes; clamping each axis would give 1.
  MoveTo({300 - 5000, 700 + 5000});
  EXPECT_NEAR(joystick->Horizontal(), -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(joystick->Vertical(), -std::sqrt(0.5f), 1e-5f);
  MoveTo({300, -3000});
  EXPECT_FLOAT_EQ(joystick->Vertical(), 1.0f);
}

TEST_F(JoystickTest, ZeroAndHiddenAfterRelease) {
  Press({300, 700});
  MoveTo({400, 700});
  // Asserted first so that the zeros below show the effect of the release and not a stick that
  // never moved.
  ASSERT_FLOAT_EQ(joystick->Horizontal(), 1.0f);
  Release({400, 700});
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
  EXPECT_EQ(joystick->Vertical(), 0.0f);
  EXPECT_FALSE(background->activeSelf());
  EXPECT_FALSE(joystick->held());
}

// Reading the value must consult the current Input state instead of a result stored during the
// last frame. The pointer is 80 pixels from the press point, hence 0.8, and lifting it reads as
// zero at once, again without a frame.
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
  // Pad axes are already positive upward, so -0.6 comes through without a sign flip.
  Input::SetPadAxes({0.4f, -0.6f});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.4f);
  EXPECT_FLOAT_EQ(joystick->Vertical(), -0.6f);
  // The pad axes stay set during this press. A vertical of 0 instead of -0.6 shows that a held
  // thumb replaces the pad entirely and is not mixed with it.
  Press({300, 700});
  MoveTo({250, 700});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), -0.5f);
  EXPECT_FLOAT_EQ(joystick->Vertical(), 0.0f);
}

TEST_F(JoystickTest, ADeadZoneReadsAsZero) {
  joystick->dead_zone = 0.2f;
  Press({300, 700});
  // Ten pixels is 0.1, below the zone of 0.2. The later 0.5 shows that values beyond the zone are
  // not rescaled; stretching the remaining range would give 0.375.
  MoveTo({310, 700});
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
  MoveTo({350, 700});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.5f);
}

TEST_F(JoystickTest, HiddenWhileHeldLetsGo) {
  Press({300, 700});
  joystick->gameObject().SetActive(false);
  // The frame has to run while the object is inactive. No release is ever sent, so hiding alone
  // must end the hold, and showing the object again must not resume it.
  Frame();
  joystick->gameObject().SetActive(true);
  EXPECT_FALSE(joystick->held());
  EXPECT_FALSE(background->activeSelf());
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
}

// The game's stick: a dead zone, then one of eight directions, each a sector of 45 degrees.
TEST(JoystickShapeTest, ADeadZoneThenTheEightDirections) {
  // Each component of a unit vector at 45 degrees, the expected reading for a diagonal.
  const float d = std::sqrt(0.5f);
  const float zone = 0.25f;
  struct Case {
    Vec2 thumb;
    Vec2 reads;
  };
  // Builds a thumb value from an angle counted from the right toward up, with up positive as in
  // the joystick's own readings.
  auto at = [](float degrees, float length) {
    const float r = degrees * 3.14159265f / 180.0f;
    return Vec2{length * std::cos(r), length * std::sin(r)};
  };
  // Sectors are centred on multiples of 45 degrees, so their edges lie 22.5 degrees to either
  // side: 22 reads right while 23 reads diagonal, and -112 still reads down because that edge is
  // at -112.5. Both 180 and -180 must read left, which covers the wrap of the angle. Length
  // matters only for the dead zone: 0.3 at -45 degrees already gives a full-length diagonal.
  const std::vector<Case> cases = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}},
      {{0.2f, -0.1f}, {0.0f, 0.0f}},   // inside the dead zone
      {{0.0f, -0.24f}, {0.0f, 0.0f}},
      {{0.0f, -0.26f}, {0.0f, -1.0f}},  // just outside: straight down, exactly
      {at(0.0f, 1.0f), {1.0f, 0.0f}},
      {at(22.0f, 1.0f), {1.0f, 0.0f}},
      {at(23.0f, 1.0f), {d, d}},
      {at(90.0f, 0.5f), {0.0f, 1.0f}},
      {at(135.0f, 0.5f), {-d, d}},
      {at(180.0f, 0.5f), {-1.0f, 0.0f}},
      {at(-180.0f, 0.5f), {-1.0f, 0.0f}},
      {at(-135.0f, 0.8f), {-d, -d}},
      {at(-112.0f, 0.8f), {0.0f, -1.0f}},  // a thumb well off the vertical still sits
      {at(-68.0f, 0.8f), {0.0f, -1.0f}},
      {at(-67.0f, 0.8f), {d, -d}},
      {at(-45.0f, 0.3f), {d, -d}},
      {at(-10.0f, 1.0f), {1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Vec2 v = FloatingJoystick::Shape(c.thumb, zone, true);
    EXPECT_EQ(v, c.reads) << c.thumb.x << "," << c.thumb.y << " read " << v.x << "," << v.y;
  }
  // Without the eight directions the value is the thumb's own, outside the dead zone.
  EXPECT_EQ(FloatingJoystick::Shape({0.3f, -0.4f}, zone, false), (Vec2{0.3f, -0.4f}));
  // The length is about 0.14, inside the zone of 0.25, so both components drop to zero together.
  EXPECT_EQ(FloatingJoystick::Shape({0.1f, -0.1f}, zone, false), (Vec2{}));
}

TEST_F(JoystickTest, SnappedTheThumbAnywhereInTheLowerSectorReadsStraightDown) {
  joystick->dead_zone = 0.25f;
  joystick->eight_directions = true;
  Press({300, 700});
  // The offset (30, 90) is about 95 long, inside the radius of 100, so the handle can sit exactly
  // under the thumb while the reading snaps.
  MoveTo({330, 790});  // 18 degrees off the vertical
  EXPECT_EQ(joystick->Vertical(), -1.0f);
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
  // The handle still follows the thumb itself.
  const RectF h = handle->CanvasRect();
  EXPECT_FLOAT_EQ(h.x + h.w / 2, 330.0f);
  EXPECT_FLOAT_EQ(h.y + h.h / 2, 790.0f);
  // A pad's stick pushed nearly straight down reads straight down too.
  Release({330, 790});
  // The thumb was released first because a held stick hides the pad. This push is about 9.5
  // degrees off the vertical, well within the lower sector.
  Input::SetPadAxes({0.15f, -0.9f});
  EXPECT_EQ(joystick->Vertical(), -1.0f);
}

TEST_F(JoystickTest, WhileEnabledItIsTheMoveAxis) {
  Press({300, 700});
  MoveTo({250, 700});
  EXPECT_EQ(Actions::MoveAxis(), (Vec2{-0.5f, 0.0f}));
  // The press is still down here, so disabling the component must be enough for the move axis to
  // fall back to the pad.
  joystick->SetEnabled(false);
  Input::SetPadAxes({0.0f, 1.0f});
  EXPECT_EQ(Actions::MoveAxis(), (Vec2{0.0f, 1.0f}));
}

// One finger holds the stick, another taps a button; the stick stays with its own finger.
TEST_F(JoystickTest, AThumbOnTheStickAndAFingerOnAButtonAtOnce) {
  // Starts at x = 1600, outside the joystick's area that ends at 960, so the two fingers land on
  // different objects.
  GameObject& b = Box("Button", canvas(), {1600, 800, 200, 200});
  b.AddComponent<Image>();
  int clicks = 0;
  b.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });

  Input::SetTouchDown(11, true, {300, 700});
  Frame();
  ASSERT_TRUE(joystick->held());
  // Finger 11 slides 80 pixels down, which reads -0.8. That value must survive the other fingers'
  // taps below.
  Input::SetTouchPosition(11, {300, 780});
  Input::SetTouchDown(12, true, {1700, 900});
  Frame();
  EXPECT_FLOAT_EQ(joystick->Vertical(), -0.8f);
  Input::SetTouchDown(12, false, {1700, 900});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(joystick->held());
  EXPECT_FLOAT_EQ(joystick->Vertical(), -0.8f);

  // A second finger landing on the held stick neither moves nor releases it.
  Input::SetTouchDown(13, true, {200, 400});
  Frame();
  Input::SetTouchDown(13, false, {200, 400});
  Frame();
  EXPECT_TRUE(joystick->held());
  // Finger 13 landed inside the joystick's area at (200, 400). A centre still at x = 300 shows the
  // background did not jump to it.
  const RectF bg = background->GetComponent<UiRect>()->CanvasRect();
  EXPECT_FLOAT_EQ(bg.x + bg.w / 2, 300.0f);
  EXPECT_FLOAT_EQ(joystick->Vertical(), -0.8f);

  // Only the finger that started the hold can end it, so this release is the one that zeroes the
  // value.
  Input::SetTouchDown(11, false, {300, 780});
  Frame();
  EXPECT_FALSE(joystick->held());
  EXPECT_EQ(joystick->Vertical(), 0.0f);
}

}  // namespace
}  // namespace engine
