/*
 * Drives buttons with simulated pointer input and counts clicks, to pin down when a press and
 * release make a click and which element receives them. One fixture places a single button with an
 * image; the other lays a button over a large joystick area to check that a press goes to one of
 * them alone. Listeners raise a counter in the fixture, so a test can still read it after its
 * button is gone. Tests that need several pointer events in one frame call Input directly and then
 * run the frame themselves.
 */
#include "platform/ui/button.h"

#include "platform/ui/floating_joystick.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

class ButtonTest : public UiSceneTest {
 protected:
  ButtonTest() {
    // Covers x 100 to 300 and y 100 to 180, so (150, 120) is inside and (50, 50) outside.
    GameObject& o = Box("Button", canvas(), {100, 100, 200, 80});
    image = &o.AddComponent<Image>();
    button = &o.AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  Button* button = nullptr;
  Image* image = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseInsideIsOneClick) {
  Press({150, 120});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button->pressed());
  Release({160, 130});
  EXPECT_EQ(clicks, 1);
  // Further frames without input must not repeat the click.
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleasingOutsideIsNoClick) {
  Press({150, 120});
  MoveTo({500, 500});
  Release({500, 500});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonTest, PressingOutsideThenReleasingInsideIsNoClick) {
  Press({50, 50});
  MoveTo({150, 120});
  Release({150, 120});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, LeavingAndComingBackBeforeReleaseStillClicks) {
  Press({150, 120});
  MoveTo({600, 600});
  MoveTo({150, 120});
  Release({150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ATapWithinOneFrameCountsOnce) {
  // Both events arrive before the frame runs, so comparing only the pointer's state between frames
  // would miss the tap.
  Input::SetPointerDown(true, {150, 120});
  Input::SetPointerDown(false, {150, 120});
  Frame();
  EXPECT_EQ(clicks, 1);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TwoTapsAreTwoClicks) {
  Tap({150, 120});
  Tap({150, 120});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ReleasedAndPressedAgainInOneFrame) {
  Press({150, 120});
  // The release completes the first click and the new press is already held when the frame ends,
  // so the last release makes the second click.
  Input::SetPointerDown(false, {150, 120});
  Input::SetPointerDown(true, {150, 120});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->pressed());
  Release({150, 120});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, NotInteractableNeverClicksButStillTakesThePress) {
  button->SetInteractable(false);
  EXPECT_EQ(image->StateTint(), button->disabled_tint);
  Tap({150, 120});
  EXPECT_EQ(clicks, 0);
  // A disabled button still catches the pointer, so the press does not fall through to whatever is
  // behind it.
  EXPECT_NE(ui().TopMostAt({150, 120}), nullptr);
}

TEST_F(ButtonTest, PressedTintWhileHeld) {
  Press({150, 120});
  EXPECT_EQ(image->StateTint(), button->pressed_tint);
  Release({150, 120});
  EXPECT_EQ(image->StateTint(), button->normal_tint);
}

TEST_F(ButtonTest, HiddenWhileHeldIsNoClick) {
  Press({150, 120});
  // One frame spent hidden drops the press; showing the button again before the release does not
  // bring it back.
  button->gameObject().SetActive(false);
  Frame();
  button->gameObject().SetActive(true);
  Release({150, 120});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonTest, RemovedWhileHeldIsSafe) {
  Press({150, 120});
  button->gameObject().Remove();
  Frame();
  Release({150, 120});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AHandlerMayRemoveItsOwnButton) {
  // This listener is added after the fixture's counter, and the click is still counted although
  // the button removes itself.
  button->onClick.AddListener([this] { button->gameObject().Remove(); });
  Tap({150, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scene_.Find("Button"), nullptr);
}

TEST_F(ButtonTest, AChildPictureOrTextReachesTheButton) {
  // Child boxes are placed relative to the button: the icon spans x 110 to 150 and the caption x
  // 160 to 260.
  GameObject& icon = Box("Icon", button->gameObject(), {10, 10, 40, 40});
  icon.AddComponent<Image>();
  Box("Caption", button->gameObject(), {60, 10, 100, 40}).AddComponent<Label>().SetText("장착");
  Tap({120, 120});  // on the icon
  Tap({170, 120});  // on the caption, which lets the pointer through
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheLaterSiblingIsOnTop) {
  // Spans x 120 to 320, so x = 110 hits only the first button while x = 250 lies on both.
  GameObject& cover = Box("Cover", canvas(), {120, 100, 200, 80});
  auto& top = cover.AddComponent<Button>();
  int top_clicks = 0;
  top.onClick.AddListener([&] { ++top_clicks; });
  Tap({110, 120});  // only the button underneath
  Tap({250, 120});  // both overlap: the cover wins
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(top_clicks, 1);
}

TEST_F(ButtonTest, AWindowBackgroundBlocksWhatIsBehindIt) {
  Box("Window", canvas(), {0, 0, 1920, 1080}).AddComponent<Image>();
  Tap({150, 120});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(ui().PointerOverUi());
}

TEST_F(ButtonTest, ListenersAddedDuringAClickRunNextTime) {
  int late = 0;
  // Each click adds one more listener. The first tap only adds; the second runs that one and adds
  // another, so late is 1, not 2.
  button->onClick.AddListener([&] { button->onClick.AddListener([&] { ++late; }); });
  Tap({150, 120});
  EXPECT_EQ(late, 0);
  Tap({150, 120});
  EXPECT_EQ(late, 1);
}

// The world's joystick area lies behind the HUD buttons.
class ButtonOverJoystickTest : public UiSceneTest {
 protected:
  ButtonOverJoystickTest() {
    GameObject& area = Box("JoystickArea", canvas(), {0, 0, 960, 1080});
    joystick = &area.AddComponent<FloatingJoystick>();
    GameObject& o = Box("SkillButton", canvas(), {100, 800, 150, 150});
    o.AddComponent<Image>();
    o.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
  }
  FloatingJoystick* joystick = nullptr;
  int clicks = 0;
};

TEST_F(ButtonOverJoystickTest, APressOnTheButtonIsNotAPressOnTheJoystick) {
  Press({150, 850});
  EXPECT_FALSE(joystick->held());
  // x = 300 is past the button's right edge at 250 and still in the joystick area, yet the stick
  // stays at zero because the press began on the button.
  MoveTo({300, 850});
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
  Release({150, 850});
  EXPECT_EQ(clicks, 1);
  Press({500, 500});
  EXPECT_TRUE(joystick->held());
  Release({500, 500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonOverJoystickTest, HiddenObjectsCatchNothing) {
  scene_.Find("SkillButton")->SetActive(false);
  Press({150, 850});
  EXPECT_TRUE(joystick->held());
}

}  // namespace
}  // namespace engine
