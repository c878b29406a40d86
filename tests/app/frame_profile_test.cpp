/*
 * Checks the timing statistics with hand-picked durations: the histogram's percentiles and
 * maximum, then the profile's list of slowest frames and its text report.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/frame_profile.h"
#include "platform/core/scene.h"

namespace dotori::app {
namespace {

TEST(FrameProfileTest, PercentilesAreTheTimesBelowWhichThatShareOfFramesFalls) {
  DurationHistogram h;
  EXPECT_EQ(h.Percentile(0.5), 0.0);
  // 98 frames of 0.1 ms, one of 2 ms, one of 0.5 s (beyond the last bin).
  for (int i = 0; i < 98; ++i) h.Add(0.0001);
  h.Add(0.002);
  h.Add(0.5);
  EXPECT_EQ(h.Count(), 100);
  EXPECT_NEAR(h.Percentile(0.50), 0.0001, 1e-6);
  EXPECT_NEAR(h.Percentile(0.98), 0.0001, 1e-6);
  // Of 100 times, 98 are 0.1 ms, so the 99th smallest is the 2 ms one.
  EXPECT_NEAR(h.Percentile(0.99), 0.002, 1e-6);
  // Beyond the last bin the exact time is still expected, not a bin's edge.
  EXPECT_EQ(h.Percentile(1.0), 0.5);
  EXPECT_EQ(h.Max(), 0.5);
  h.Add(-1.0);  // a clock that went backwards counts as nothing
  EXPECT_EQ(h.Max(), 0.5);
}

TEST(FrameProfileTest, KeepsTheSlowestFramesSlowestFirst) {
  engine::Scene scene;
  FrameProfile profile;
  const double times[] = {0.001, 0.009, 0.002, 0.008, 0.003, 0.007, 0.004, 0.006, 0.005, 0.010, 0.0005, 0.011};
  double game = 0.0;
  for (double t : times) {
    profile.BeginTick(scene);
    profile.EndTick(scene, game, t);
    profile.EndFrame(t);
    game += 1.0 / 60.0;
  }
  ASSERT_EQ(profile.Slowest().size(), FrameProfile::kSlowestKept);
  EXPECT_EQ(profile.Slowest().front().frame, 11);
  // Frames count from 0, so 0.010 s is frame 9. Of the 12 times, 0.001 and 0.0005 drop out of the
  // kept ten.
  EXPECT_EQ(profile.Slowest()[1].frame, 9);
  EXPECT_EQ(profile.Slowest().back().frame, 2) << "0.002 s is the tenth slowest";
  std::ostringstream out;
  profile.Report(out, 0.2, 0.1);
  EXPECT_EQ(out.str().rfind("profile: 12 frames, 0.2 s of game time in 0.100 s of wall time (2x)\n", 0), 0u) << out.str();
  // In milliseconds, the sixth smallest of 12 is 5, and the 99th percentile falls on the largest,
  // 11.
  EXPECT_NE(out.str().find("  frame     p50 5.000  p99 11.000  max 11.000\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace dotori::app
