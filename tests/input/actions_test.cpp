#include "platform/input/actions.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Actions::Reset();
  }
  void TearDown() override {
    Input::Reset();
    Actions::Reset();
  }
  static void NextFrame() { Input::BeginFrame(); }
};

// Every action the game reads, with the keys and pad buttons that feed it by default, heard in
// its own context (a menu open or not).
TEST_F(ActionsTest, TheDefaultKeysAndPadButtonsFeedTheirActions) {
  struct Case {
    Action action;
    std::vector<Key> keys;
    std::vector<PadButton> pads;
  };
  const std::vector<Case> cases = {
      {Action::Jump, {Key::Space}, {PadButton::A}},
      {Action::Attack, {Key::A}, {PadButton::X, PadButton::B}},
      {Action::Skill1, {Key::Num1}, {PadButton::LeftShoulder}},
      {Action::Skill2, {Key::Num2}, {PadButton::RightShoulder}},
      {Action::Skill3, {Key::Num3}, {PadButton::Y}},
      {Action::Potion, {Key::D}, {}},
      {Action::Magnet, {Key::S}, {}},
      {Action::Auto, {Key::Tab}, {}},
      {Action::Back, {Key::Escape}, {PadButton::Back, PadButton::Start}},
      {Action::MoveLeft, {Key::Left}, {}},
      {Action::MoveRight, {Key::Right}, {}},
      {Action::MoveUp, {Key::Up}, {}},
      {Action::MoveDown, {Key::Down}, {}},
      {Action::Confirm, {Key::Enter, Key::Space}, {PadButton::A}},
      {Action::Cancel, {}, {PadButton::B}},
      {Action::MenuLeft, {Key::Left}, {}},
      {Action::MenuRight, {Key::Right}, {}},
      {Action::MenuUp, {Key::Up}, {}},
      {Action::MenuDown, {Key::Down}, {}},
  };
  ASSERT_EQ(cases.size(), kActionCount);
  for (const Case& c : cases) {
    const bool menu = Actions::IsMenuAction(c.action);
    auto in_context = [menu] {
      Actions::Reset();
      if (menu) Actions::OpenMenu();
    };
    for (Key key : c.keys) {
      Input::Reset();
      in_context();
      Input::SetKey(key, true);
      EXPECT_TRUE(Actions::Pressed(c.action)) << ActionName(c.action) << " " << KeyName(key);
      EXPECT_TRUE(Actions::Held(c.action)) << ActionName(c.action);
      for (std::size_t other = 0; other < kActionCount; ++other) {
        if (static_cast<Action>(other) == c.action) continue;
        EXPECT_FALSE(Actions::Held(static_cast<Action>(other)))
            << KeyName(key) << " also feeds " << ActionName(static_cast<Action>(other));
      }
    }
    for (PadButton pad : c.pads) {
      Input::Reset();
      in_context();
      Input::SetPadButton(pad, true);
      EXPECT_TRUE(Actions::Pressed(c.action)) << ActionName(c.action);
      NextFrame();
      EXPECT_FALSE(Actions::Pressed(c.action)) << ActionName(c.action);
      EXPECT_TRUE(Actions::Held(c.action)) << ActionName(c.action);
    }
  }
}

// A key both use feeds only the menu's action while a menu is open; a key of the field alone
// still works behind a window, and Back is heard in both.
TEST_F(ActionsTest, AnOpenMenuTakesTheSharedKeysFromTheField) {
  Input::SetKey(Key::Left, true);
  Input::SetKey(Key::Space, true);
  Input::SetKey(Key::Escape, true);
  Input::SetKey(Key::Num1, true);
  Input::SetPadButton(PadButton::B, true);
  Input::SetPadAxes({-1.0f, 0.0f});
  EXPECT_TRUE(Actions::Held(Action::MoveLeft));
  EXPECT_TRUE(Actions::Pressed(Action::Jump));
  EXPECT_TRUE(Actions::Pressed(Action::Attack));
  EXPECT_FALSE(Actions::Held(Action::MenuLeft));
  EXPECT_FALSE(Actions::Pressed(Action::Confirm));
  EXPECT_FALSE(Actions::Pressed(Action::Cancel));
  EXPECT_EQ(Actions::MoveAxis(), (Vec2{-1.0f, 0.0f}));

  Actions::OpenMenu();
  Actions::OpenMenu();  // a dialog over a window
  EXPECT_FALSE(Actions::Held(Action::MoveLeft));
  EXPECT_FALSE(Actions::Pressed(Action::Jump));
  EXPECT_FALSE(Actions::Pressed(Action::Attack));  // the pad's B cancels now
  EXPECT_TRUE(Actions::Pressed(Action::Skill1));
  Input::SetPadButton(PadButton::X, true);
  EXPECT_TRUE(Actions::Pressed(Action::Attack));
  Input::SetPadButton(PadButton::X, false);
  Input::SetKey(Key::A, true);
  EXPECT_TRUE(Actions::Pressed(Action::Attack));
  Input::SetKey(Key::A, false);
  EXPECT_TRUE(Actions::Held(Action::MenuLeft));
  EXPECT_TRUE(Actions::Pressed(Action::Confirm));
  EXPECT_TRUE(Actions::Pressed(Action::Cancel));
  EXPECT_TRUE(Actions::Pressed(Action::Back));
  EXPECT_EQ(Actions::MoveAxis(), (Vec2{}));  // the pad's stick steps the menu instead
  // The on-screen stick is a touch beside the window: it still walks.
  const SubscriptionId stick = Actions::SetStick([] { return Vec2{1.0f, 0.0f}; });
  EXPECT_EQ(Actions::MoveAxis(), (Vec2{1.0f, 0.0f}));
  Actions::ClearStick(stick);

  Actions::CloseMenu();
  EXPECT_TRUE(Actions::MenuOpen());
  Actions::CloseMenu();
  Actions::CloseMenu();  // one close too many is harmless
  EXPECT_FALSE(Actions::MenuOpen());
  EXPECT_TRUE(Actions::Held(Action::MoveLeft));
  Actions::OpenMenu();
  EXPECT_TRUE(Actions::MenuOpen());
  Actions::Reset();
  EXPECT_FALSE(Actions::MenuOpen());
}

// The d-pad and the stick press the pad's direction buttons past half way and let them go under
// a third, so a stick resting near the edge does not step a menu again and again.
TEST_F(ActionsTest, ThePadsAxesPressItsDirectionButtons) {
  struct Step {
    Vec2 axes;
    bool left, right, up, down;
    bool right_pressed;
  };
  const std::vector<Step> steps = {
      {{0.0f, 0.0f}, false, false, false, false, false},
      {{0.49f, 0.0f}, false, false, false, false, false},
      {{0.5f, 0.0f}, false, true, false, false, true},
      {{0.4f, 0.0f}, false, true, false, false, false},  // held above the release point
      {{0.35f, 0.0f}, false, false, false, false, false},
      {{0.6f, 0.7f}, false, true, true, false, true},  // a diagonal holds two
      {{-1.0f, -1.0f}, true, false, false, true, false},
  };
  for (const Step& s : steps) {
    NextFrame();
    Input::SetPadAxes(s.axes);
    EXPECT_EQ(Input::PadButtonHeld(PadButton::Left), s.left) << s.axes.x << "," << s.axes.y;
    EXPECT_EQ(Input::PadButtonHeld(PadButton::Right), s.right) << s.axes.x << "," << s.axes.y;
    EXPECT_EQ(Input::PadButtonHeld(PadButton::Up), s.up) << s.axes.x << "," << s.axes.y;
    EXPECT_EQ(Input::PadButtonHeld(PadButton::Down), s.down) << s.axes.x << "," << s.axes.y;
    EXPECT_EQ(Input::PadButtonDown(PadButton::Right), s.right_pressed) << s.axes.x << "," << s.axes.y;
  }
  // The backend publishing its buttons cannot let a direction go behind the axes' back.
  Input::SetPadButton(PadButton::Left, false);
  Input::SetPadButton(PadButton::Right, true);
  EXPECT_TRUE(Input::PadButtonHeld(PadButton::Left));
  EXPECT_FALSE(Input::PadButtonHeld(PadButton::Right));
}

TEST_F(ActionsTest, AKeyAndAPadButtonFeedOneActionHeldWhileEitherIs) {
  Input::SetKey(Key::Space, true);
  NextFrame();
  Input::SetPadButton(PadButton::A, true);
  EXPECT_TRUE(Actions::Pressed(Action::Jump));  // the pad's press is a new one
  NextFrame();
  Input::SetKey(Key::Space, false);
  EXPECT_FALSE(Actions::Pressed(Action::Jump));
  EXPECT_TRUE(Actions::Held(Action::Jump));
  Input::SetPadButton(PadButton::A, false);
  EXPECT_FALSE(Actions::Held(Action::Jump));
}

TEST_F(ActionsTest, BindingsAreDataAndARemapCountsAtOnce) {
  ActionBindings bindings = Actions::Bindings();
  bindings.KeysOf(Action::Jump) = {Key::W};
  bindings.PadButtonsOf(Action::Jump).clear();
  bindings.KeysOf(Action::Attack).push_back(Key::Enter);
  Actions::SetBindings(bindings);

  Input::SetKey(Key::Space, true);
  Input::SetPadButton(PadButton::A, true);
  EXPECT_FALSE(Actions::Pressed(Action::Jump));
  Input::SetKey(Key::W, true);
  EXPECT_TRUE(Actions::Pressed(Action::Jump));
  Input::SetKey(Key::Enter, true);
  EXPECT_TRUE(Actions::Pressed(Action::Attack));

  Actions::Reset();
  EXPECT_TRUE(Actions::Held(Action::Jump));  // Space again
  EXPECT_FALSE(Actions::Held(Action::Attack));
}

TEST_F(ActionsTest, OnScreenControlsAreHeardAtOnce) {
  std::vector<Action> heard;
  const SubscriptionId id = Actions::OnScreen.Subscribe([&heard](Action a) { heard.push_back(a); });
  Actions::PressOnScreen(Action::Skill2);
  Actions::PressOnScreen(Action::Magnet);
  Actions::OnScreen.Unsubscribe(id);
  EXPECT_EQ(heard, (std::vector<Action>{Action::Skill2, Action::Magnet}));
  EXPECT_FALSE(Actions::Pressed(Action::Skill2));  // not a device press as well
}

TEST_F(ActionsTest, TheMoveAxisIsTheNewestStickElseThePad) {
  Input::SetPadAxes({0.5f, -0.5f});
  EXPECT_EQ(Actions::MoveAxis(), (Vec2{0.5f, -0.5f}));
  const SubscriptionId first = Actions::SetStick([] { return Vec2{-1.0f, 0.0f}; });
  const SubscriptionId second = Actions::SetStick([] { return Vec2{0.0f, -1.0f}; });
  EXPECT_EQ(Actions::MoveAxis(), (Vec2{0.0f, -1.0f}));
  Actions::ClearStick(second);
  EXPECT_EQ(Actions::MoveAxis(), (Vec2{-1.0f, 0.0f}));
  Actions::ClearStick(first);
  Actions::ClearStick(first);  // twice is harmless
  EXPECT_EQ(Actions::MoveAxis(), (Vec2{0.5f, -0.5f}));
}

}  // namespace
}  // namespace engine
