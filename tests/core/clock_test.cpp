/*
 * Checks how the engine clock turns frame times into fixed steps, by ticking a scene whose one
 * component counts its FixedUpdate calls.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {
namespace {

class StepCounter : public Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

// Time is static and outlives a test, so it is reset on both sides; otherwise the zero time scale
// set below would carry over.
struct ClockTest : ::testing::Test {
  void SetUp() override { Time::ResetForTests(); }
  void TearDown() override { Time::ResetForTests(); }
};

TEST_F(ClockTest, FixedStepsFollowScaledTime) {
  Scene scene;
  auto& counter = scene.CreateObject("c").AddComponent<StepCounter>();
  scene.Tick(0.0f);  // start
  for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(counter.steps, 50);  // one second of 0.02 s steps
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(counter.steps, 50);
}

TEST_F(ClockTest, AStallIsCappedSoItNeverBurstsIntoManySteps) {
  Scene scene;
  auto& counter = scene.CreateObject("c").AddComponent<StepCounter>();
  scene.Tick(0.0f);
  scene.Tick(5.0f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::kMaxFrameTime);
  // The extra step allows for rounding in the division. The lower bound of 4 shows that a stall is
  // shortened, not skipped.
  EXPECT_LE(counter.steps, static_cast<int>(Time::kMaxFrameTime / Time::kFixedStep) + 1);
  EXPECT_GE(counter.steps, 4);
}

TEST_F(ClockTest, NegativeFrameTimeCountsAsZero) {
  Scene scene;
  scene.Tick(-1.0f);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

}  // namespace
}  // namespace engine
