/*
 * Runs an Animator over a small hand-built controller and checks the picture shown, the current
 * state and the messages sent. Time moves in two ways: Frames ticks the whole scene, which also
 * counts frames and obeys the time scale, while Advance steps the animator alone. Events reach
 * components on the animator's object and on its parent, where a Listener notes them with the
 * frame number. Time and the log are shared by the process, so the fixture resets them around each
 * test.
 */
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"

namespace engine {
namespace {

// Hears the messages an animation sends, as attack areas and sounds do.
class Listener : public Component {
 public:
  // Keeps a reference to the caller's list, which must still exist whenever a message arrives.
  explicit Listener(std::vector<std::string>& heard, std::string who) : heard_(heard), who_(std::move(who)) {
    // The handlers taking an int hear events sent with an argument; the plain ones below hear
    // those sent without.
    OnMessage<int>("AttackAreaEnable", [this](const int& type) { Hear("AttackAreaEnable " + std::to_string(type)); });
    OnMessage<int>("AttackAreaDisable", [this](const int& type) { Hear("AttackAreaDisable " + std::to_string(type)); });
    OnMessage("WeaponSound", [this] { Hear("WeaponSound"); });
    OnMessage("Step", [this] { Hear("Step"); });
  }
  void Hear(const std::string& what) { heard_.push_back(who_ + ": " + what + " @" + std::to_string(Time::FrameCount())); }

 private:
  std::vector<std::string>& heard_;
  std::string who_;
};

// Numbers from 0: a count of 2 gives the prefix followed by 0 and by 1.
std::vector<std::string> SpritePaths(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// A character: Idle and Run loop, Attack plays once and shows its area between 0.1 and 0.3 s.
std::shared_ptr<AnimatorController> Character() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"is_run", false}, {"is_ground", true}};
  // Added first, with no default state named; the animator starts here.
  c->AddState("Idle", SpritePaths("Hero/idle_", 2), 0.25f, true);
  c->AddState("Run", SpritePaths("Hero/run_", 4), 0.1f, true).AddEvent(0.2f, "Step");
  c->AddState("Jump", SpritePaths("Hero/jump_", 1), 0.1f, true);
  // Five frames of 0.1 s make a pass of 0.5 s. The events are added latest first, yet they must
  // fire in time order.
  c->AddState("Attack", SpritePaths("Hero/attack_", 5), 0.1f, false)
      .AddEvent(0.3f, "AttackAreaDisable", 0)
      .AddEvent(0.1f, "AttackAreaEnable", 0)
      .AddEvent(0.0f, "WeaponSound");
  c->AddTransition("Idle", "Run", {{"is_run", true}});
  c->AddTransition("Run", "Idle", {{"is_run", false}});
  // Applies from any state, but Jump itself must not be restarted by it while is_ground stays
  // false.
  c->AddTransition("*", "Jump", {{"is_ground", false}});
  c->AddTransition("Jump", "Idle", {{"is_ground", true}});
  // No condition besides the end of the pass: the last argument makes it wait until Attack has
  // finished.
  c->AddTransition("Attack", "Idle", {}, true);
  return c;
}

struct AnimatorTest : ::testing::Test {
  void SetUp() override {
    Time::ResetForTests();
    ResetLogOnce();
    SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    root = &scene.CreateObject("player");
    model = &scene.CreateObject("model", root);
    sprite = &model->AddComponent<SpriteRenderer>();
    animator = &model->AddComponent<Animator>(Character());
    // Placed on the parent and not on the model, so whatever it hears has travelled up from the
    // animator's object.
    root->AddComponent<Listener>(heard, "root");
  }
  void TearDown() override {
    SetLogSink({});
    Time::ResetForTests();
  }
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) scene.Tick(dt);
  }

  std::vector<std::string> log;
  // Declared before the scene and so destroyed after it, which keeps the Listener's reference
  // valid while the scene is torn down.
  std::vector<std::string> heard;
  Scene scene;
  GameObject* root = nullptr;
  GameObject* model = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndShowsItsFramesInTime) {
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(sprite->sprite(), "Hero/idle_0");
  Frames(4, 0.05f);  // 0.2 s
  EXPECT_EQ(sprite->sprite(), "Hero/idle_0");
  Frames(2, 0.05f);  // 0.3 s
  EXPECT_EQ(sprite->sprite(), "Hero/idle_1");
  Frames(4, 0.05f);  // 0.5 s: the second pass begins
  EXPECT_EQ(sprite->sprite(), "Hero/idle_0");
  // Whole passes are counted and not wrapped: 0.5 s over an Idle pass of 2 * 0.25 s gives 1,
  // though the picture is back at the first. The tolerance covers the sum of ten float steps.
  EXPECT_NEAR(animator->NormalizedTime(), 1.0f, 1e-4);
}

TEST_F(AnimatorTest, PlayRestartsByNameAndTheStateCanBeAsked) {
  animator->Play("Attack");
  EXPECT_TRUE(animator->IsName("Attack"));
  EXPECT_EQ(sprite->sprite(), "Hero/attack_0");
  // 0.15 s into frames of 0.1 s is the second picture, index 1.
  Frames(3, 0.05f);
  EXPECT_EQ(sprite->sprite(), "Hero/attack_1");
  animator->Play("Attack");  // again: from the start
  EXPECT_EQ(animator->NormalizedTime(), 0.0f);
  EXPECT_EQ(sprite->sprite(), "Hero/attack_0");
  EXPECT_FALSE(animator->IsName("Idle"));
}

TEST_F(AnimatorTest, AnimationEventsReachTheParentWithTheirArgumentAtTheRightFrame) {
  animator->Play("Attack");
  Frames(15, 0.04f);  // 0.6 s: past the end
  // Frame n covers [0.04 (n-1), 0.04 n): 0 in frame 1, 0.1 in frame 3, 0.3 in frame 8.
  EXPECT_EQ(heard, (std::vector<std::string>{"root: WeaponSound @1", "root: AttackAreaEnable 0 @3",
                                             "root: AttackAreaDisable 0 @8"}));
  EXPECT_TRUE(animator->IsName("Idle"));  // finished, then back to standing
}

TEST_F(AnimatorTest, TheAnimatorsOwnObjectHearsItsEventsToo) {
  std::vector<std::string> on_model;
  model->AddComponent<Listener>(on_model, "model");
  animator->Play("Attack");
  // The second step ends exactly at 0.1 s. A step leaves out its own end, so the show event at 0.1
  // is not due yet and the sound is all that is heard.
  Frames(2, 0.05f);
  EXPECT_EQ(on_model, (std::vector<std::string>{"model: WeaponSound @1"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"root: WeaponSound @1"}));
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheFrameStep) {
  struct Case {
    float dt;
    int frames;
  };
  // 2 s of running in steps of various sizes: the 0.4 s loop passes 0.2 five times.
  const Case cases[] = {{1.0f / 60.0f, 120}, {0.05f, 40}, {0.1f, 20}, {0.07f, 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    heard.clear();
    // Set before Play, since Run with is_run false would go back to Idle on the next step.
    animator->SetBool("is_run", true);
    animator->Play("Run");
    // Step falls due at 0.2, 0.6, 1.0, 1.4 and 1.8 s. The next would be at 2.2, beyond even the
    // longest run of 29 * 0.07 = 2.03 s.
    Frames(c.frames, c.dt);
    EXPECT_EQ(heard.size(), 5u);
    animator->SetBool("is_run", false);
    // One tick with is_run off lets the animator leave Run before the next case.
    scene.Tick(0.01f);
  }
}

TEST_F(AnimatorTest, OneLargeStepFiresEveryEventItCrossesInTimelineOrder) {
  animator->Play("Attack");
  // Covers 0, 0.1 and 0.3, so all three events fall into a single step.
  animator->Advance(0.35f);
  ASSERT_EQ(heard.size(), 3u);
  // Cut to 17 characters to drop the frame number, which means nothing when the scene is not
  // ticked.
  EXPECT_EQ(heard[0].substr(0, 17), "root: WeaponSound");
  EXPECT_EQ(heard[1].substr(0, 24), "root: AttackAreaEnable 0");
  EXPECT_EQ(heard[2].substr(0, 25), "root: AttackAreaDisable 0");
  animator->Advance(5.0f);  // to the end and beyond: nothing fires twice
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_TRUE(animator->IsName("Idle"));
}

TEST_F(AnimatorTest, AStepThatEndsAShowingPassStillHidesTheArea) {
  // A step from before the show to past the end of a state that does not loop fires show and hide.
  animator->Play("Attack");
  // Fires the sound at 0. The long step after it starts at 0.05 and crosses 0.1, 0.3 and the end
  // at 0.5 together.
  animator->Advance(0.05f);
  animator->Advance(1.0f);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NE(heard.back().find("AttackAreaDisable"), std::string::npos);
}

TEST_F(AnimatorTest, AHandlerThatStartsAnotherStateEndsTheOldPass) {
  class Restarter : public Component {
   public:
    Restarter(Animator& a, int& count) {
      OnMessage<int>("AttackAreaEnable", [&a, &count](const int&) {
        ++count;
        a.Play("Idle");
      });
    }
  };
  int count = 0;
  root->AddComponent<Restarter>(*animator, count);
  animator->Play("Attack");
  // Long enough to cross both 0.1 and 0.3, so the hide event would follow if the step carried on
  // after the handler's Play.
  animator->Advance(0.45f);
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(animator->IsName("Idle"));
  // What was left of the step is dropped and not spent on Idle.
  EXPECT_EQ(animator->NormalizedTime(), 0.0f);
  // The hide at 0.3 s never came: the pass was cut short.
  for (const auto& line : heard) EXPECT_EQ(line.find("AttackAreaDisable"), std::string::npos) << line;
}

// The fixture keeps no pointer to its controller, so the swap can release it in the middle of
// Advance. The animator must hold the old one for as long as it still reads that controller's
// events.
TEST_F(AnimatorTest, AHandlerMayReplaceTheControllerWhileItsEventIsDelivered) {
  class Swapper : public Component {
   public:
    explicit Swapper(Animator& a) {
      OnMessage("WeaponSound", [&a] {
        auto other = std::make_shared<AnimatorController>();
        other->AddState("Other", SpritePaths("Other/", 1), 0.1f, true);
        a.SetController(other);  // the last reference to the old controller goes here
      });
    }
  };
  model->AddComponent<Swapper>(*animator);
  animator->Play("Attack");
  // Also spans the events at 0.1 and 0.3, which must be given up along with the old controller.
  animator->Advance(0.35f);
  EXPECT_TRUE(animator->IsName("Other"));
  EXPECT_EQ(heard.size(), 1u);  // the root still heard the sound; the areas never showed
}

TEST_F(AnimatorTest, BooleanParametersDriveTheTransitions) {
  struct Step {
    const char* parameter;
    bool value;
    const char* state_after;
  };
  const Step steps[] = {
      {"is_run", true, "Run"},       {"is_run", false, "Idle"},    {"is_ground", false, "Jump"},
      {"is_run", true, "Jump"},      // in the air, running does not leave Jump
      {"is_ground", true, "Idle"},   // lands standing, one change per frame...
      {"is_ground", true, "Run"},    // ...and runs in the next
  };
  for (const Step& s : steps) {
    animator->SetBool(s.parameter, s.value);
    // At most one transition is taken per tick. That is why landing with is_run already true
    // passes through Idle and needs a second step to reach Run.
    scene.Tick(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), s.state_after) << s.parameter << "=" << s.value;
    EXPECT_EQ(animator->GetBool(s.parameter), s.value);
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsNeverRestartTheirOwnTarget) {
  animator->SetBool("is_ground", false);
  scene.Tick(0.02f);
  ASSERT_TRUE(animator->IsName("Jump"));
  // is_ground is still false on all of these ticks, so a restart would hold the time near 0. The
  // tick that entered Jump adds nothing to its time, leaving 11 * 0.02 s.
  Frames(11, 0.02f);
  EXPECT_NEAR(animator->NormalizedTime(), 2.2f, 1e-3);  // 0.22 s into a 0.1 s loop: never restarted
}

TEST_F(AnimatorTest, AStateThatDoesNotLoopHoldsItsLastFrame) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Die", SpritePaths("Mob/die_", 3), 0.1f, false);
  animator->SetController(c);
  // 1 s against a state of 0.3 s. Unlike a loop, the normalized time stops at 1 and the index
  // stays on the last of the three frames.
  Frames(10, 0.1f);
  EXPECT_TRUE(animator->IsFinished());
  EXPECT_EQ(animator->NormalizedTime(), 1.0f);
  EXPECT_EQ(animator->CurrentFrameIndex(), 2);
  EXPECT_EQ(sprite->sprite(), "Mob/die_2");
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheAnimationStill) {
  animator->Play("Attack");
  Time::SetTimeScale(0.0f);
  // A step of no length covers no time, so even the event at 0 has to wait.
  Frames(30, 0.05f);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(animator->NormalizedTime(), 0.0f);
  Time::SetTimeScale(1.0f);
  // The first step with length covers 0 to 0.05 s and so brings the sound, but not the show at
  // 0.1.
  scene.Tick(0.05f);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
  animator->Play("Skill09");
  animator->Play("Skill09");
  EXPECT_TRUE(animator->IsName("Idle"));
  animator->SetBool("is_fly", true);
  animator->SetBool("is_fly", false);
  // Setting an unknown parameter does not create it, so it still reads false.
  EXPECT_FALSE(animator->GetBool("is_fly"));
  EXPECT_FALSE(animator->GetBool("never_set"));
  // One line per unknown name however often it is used. Reading never_set adds no line.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("Skill09"), std::string::npos);
  EXPECT_NE(log[1].find("is_fly"), std::string::npos);
}

TEST_F(AnimatorTest, ChildrenNamedLikeAnAnchorFollowIt) {
  auto c = std::make_shared<AnimatorController>();
  c->pixels_per_unit = 16.0f;
  c->pivot_x = 0.5f;
  c->pivot_y = 0.0f;
  c->frame_width = 8;
  c->frame_height = 12;
  AnimationState& swing = c->AddState("Attack", SpritePaths("Hero/attack_", 2), 0.1f, false);
  swing.frames[0].anchors["hand"] = AnimationAnchor{4.0f, 12.0f, 0.0f};  // at the pivot
  swing.frames[1].anchors["hand"] = AnimationAnchor{8.0f, 4.0f, 90.0f};  // right, 8 px up, turned down
  GameObject& hand = scene.CreateObject("hand", model);
  animator->SetController(c);
  // The child is matched by name and placed as soon as the controller is set. The pivot is at
  // pixel x = 0.5 * 8 = 4 on the bottom edge, and anchor y counts down from the top, so (4, 12) is
  // the origin.
  EXPECT_EQ(hand.localPosition(), (Vec2{0.0f, 0.0f}));
  // Exactly one frame length, which moves on to the second anchor.
  animator->Advance(0.1f);
  // Pixels from the pivot over 16 per unit: x is (8 - 4) / 16 = 0.25 and y is (12 - 4) / 16 = 0.5.
  // The angle changes sign because the anchor's degrees turn the opposite way.
  EXPECT_FLOAT_EQ(hand.localPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(hand.localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(hand.localRotation(), -90.0f);
}

}  // namespace
}  // namespace engine
