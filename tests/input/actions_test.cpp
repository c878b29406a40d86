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

// Every action the game reads, with the keys and pad buttons that feed it by default.
TEST_F(ActionsTest, TheDefaultKeysAndPadButtonsFeedTheirActions) {
  struct Case {
    Action action;
    std::vector<Key> keys;
    std::vector<PadButton> pads;
  };
  const std::vector<Case> cases = {
      {Action::Jump, {Key::Space}, {PadButton::Jump}},
      {Action::Attack, {Key::A}, {PadButton::Attack}},
      {Action::Skill1, {Key::Num1}, {PadButton::Skill1}},
      {Action::Skill2, {Key::Num2}, {PadButton::Skill2}},
      {Action::Skill3, {Key::Num3}, {PadButton::Skill3}},
      {Action::Potion, {Key::D}, {}},
      {Action::Magnet, {Key::S}, {}},
      {Action::Auto, {Key::Tab}, {}},
      {Action::Back, {Key::Escape}, {PadButton::Back, PadButton::Start}},
      {Action::MoveLeft, {Key::Left}, {}},
      {Action::MoveRight, {Key::Right}, {}},
      {Action::MoveUp, {Key::Up}, {}},
      {Action::MoveDown, {Key::Down}, {}},
  };
  ASSERT_EQ(cases.size(), kActionCount);
  for (const Case& c : cases) {
    for (Key key : c.keys) {
      Input::Reset();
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
      Input::SetPadButton(pad, true);
      EXPECT_TRUE(Actions::Pressed(c.action)) << ActionName(c.action);
      NextFrame();
      EXPECT_FALSE(Actions::Pressed(c.action)) << ActionName(c.action);
      EXPECT_TRUE(Actions::Held(c.action)) << ActionName(c.action);
    }
  }
}

TEST_F(ActionsTest, AKeyAndAPadButtonFeedOneActionHeldWhileEitherIs) {
  Input::SetKey(Key::Space, true);
  NextFrame();
  Input::SetPadButton(PadButton::Jump, true);
  EXPECT_TRUE(Actions::Pressed(Action::Jump));  // the pad's press is a new one
  NextFrame();
  Input::SetKey(Key::Space, false);
  EXPECT_FALSE(Actions::Pressed(Action::Jump));
  EXPECT_TRUE(Actions::Held(Action::Jump));
  Input::SetPadButton(PadButton::Jump, false);
  EXPECT_FALSE(Actions::Held(Action::Jump));
}

TEST_F(ActionsTest, BindingsAreDataAndARemapCountsAtOnce) {
  ActionBindings bindings = Actions::Bindings();
  bindings.KeysOf(Action::Jump) = {Key::W};
  bindings.PadButtonsOf(Action::Jump).clear();
  bindings.KeysOf(Action::Attack).push_back(Key::Enter);
  Actions::SetBindings(bindings);

  Input::SetKey(Key::Space, true);
  Input::SetPadButton(PadButton::Jump, true);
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
