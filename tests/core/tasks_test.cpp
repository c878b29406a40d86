/*
 * Tests delayed calls and stepwise routines owned by a component, driven by fixed frames of a
 * sixtieth of a second. Both run on scaled time, so a time scale of zero holds them. A routine
 * returns the seconds to wait before its next step, or an empty value to finish. Hiding the object
 * ends its routines but not its delayed calls, while removing it drops the delayed call as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Host : public Component {};

struct TasksTest : ::testing::Test {
  void SetUp() override {
    Time::ResetForTests();
    scene.BeginBuild();
    object = &scene.CreateObject("host");
    host = &object->AddComponent<Host>();
    scene.EndBuild();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(kFrame);
  }
  Scene scene;
  GameObject* object = nullptr;
  Host* host = nullptr;
};

TEST_F(TasksTest, DelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.5f);
  RunFrames(29);  // 0.483 s
  EXPECT_EQ(calls, 0);
  // In total 31 frames make about 0.517 s, just past the delay.
  RunFrames(2);
  EXPECT_EQ(calls, 1);
  RunFrames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(TasksTest, TimeScaleZeroHoldsDelayedCallsAndRoutineWaitsButNotUpdates) {
  int calls = 0;
  int steps = 0;
  host->Invoke([&] { ++calls; }, 0.1f);
  host->StartRoutine([&]() -> std::optional<float> {
    ++steps;
    return 0.1f;
  });
  EXPECT_EQ(steps, 1);  // the first step runs at once
  Time::SetTimeScale(0.0f);
  RunFrames(120);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  Time::SetTimeScale(1.0f);
  // Seven frames give about 0.117 s, enough for one wait of 0.1 s but not for two, so a single
  // further step runs.
  RunFrames(7);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(steps, 2);
}

TEST_F(TasksTest, RoutineWaitsBetweenStepsAndFinishes) {
  std::vector<double> at;
  int n = 0;
  // n is captured by copy and the lambda is mutable, so the count lives inside the routine between
  // steps.
  host->StartRoutine([&, n]() mutable -> std::optional<float> {
    at.push_back(Time::ScaledTime());
    if (++n < 3) return 0.25f;
    return std::nullopt;
  });
  RunFrames(120);
  ASSERT_EQ(at.size(), 3u);
  // Steps run on frame boundaries, so a wait can overshoot by up to one frame.
  EXPECT_NEAR(at[1] - at[0], 0.25, static_cast<double>(kFrame) + 1e-6);
  EXPECT_NEAR(at[2] - at[1], 0.25, static_cast<double>(kFrame) + 1e-6);
}

TEST_F(TasksTest, CancelledHandleNeverRunsAndReadsEmpty) {
  int hides = 0;
  TaskHandle pending = host->StartRoutine([&, first = true]() mutable -> std::optional<float> {
    if (first) {
      first = false;
      return 3.0f;
    }
    ++hides;
    return std::nullopt;
  });
  EXPECT_TRUE(host->IsTaskPending(pending));
  RunFrames(60);
  host->StopTask(pending);
  // Stopping a task also empties the caller's handle.
  EXPECT_FALSE(pending);
  // With the 60 frames before, this makes about 5 s, well past the 3 s wait that would have raised
  // the count.
  RunFrames(240);
  EXPECT_EQ(hides, 0);
}

TEST_F(TasksTest, RoutineStopsWhenItsObjectIsHiddenButDelayedCallDoesNot) {
  int routine_steps = 0;
  int calls = 0;
  host->StartRoutine([&]() -> std::optional<float> {
    ++routine_steps;
    // A zero wait would step again on the next frame, so a count still at 1 shows that hiding
    // stopped the routine.
    return 0.0f;
  });
  host->Invoke([&] { ++calls; }, 0.1f);
  object->SetActive(false);
  RunFrames(30);
  EXPECT_EQ(routine_steps, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TasksTest, RemovingTheOwnerDropsItsTasks) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.1f);
  object->Remove();
  RunFrames(30);
  EXPECT_EQ(calls, 0);
}

TEST_F(TasksTest, DelayedRemovalWaitsItsTime) {
  ObjectRef ref = object->Ref();
  object->Remove(0.5f);
  // 25 frames are about 0.417 s, and the 10 that follow bring it to 0.583 s, on either side of the
  // half second.
  RunFrames(25);
  EXPECT_TRUE(ref.Alive());
  RunFrames(10);
  EXPECT_FALSE(ref.Alive());
}

}  // namespace
}  // namespace engine
