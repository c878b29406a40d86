/*
 * Drives RunFrames with a fake backend that has no window and a fixed frame time, and counts
 * frames begun, ended and marked as last. The tests compare those counts for runs ended by time,
 * by script or by closing.
 */
#include <gtest/gtest.h>

#include "app/frame_loop.h"
#include "app/run_setup.h"
#include "platform/core/scene.h"
#include "platform/input/device_services.h"
#include "platform/input/input.h"

namespace dotori::app {
namespace {

// Counts what the loop asks of a runner.
class CountingFrames : public FrameBackend {
 public:
  bool BeginFrame() override {
    engine::Input::BeginFrame();
    ++begun;
    // True tells the loop that the game was closed. With close_after at 5, the sixth call returns
    // it.
    return begun > close_after;
  }
  float FrameSeconds() override { return kHeadlessFrame; }
  void EndFrame(engine::Scene&, bool last) override {
    ++ended;
    if (last) ++last_flags;
  }
  // Large enough that these runs end for another reason first.
  int close_after = 1 << 30;
  int begun = 0;
  int ended = 0;
  int last_flags = 0;
};

int FramesOf(const Options& options, const char* script_text, CountingFrames& frames) {
  // Input state is global, so keys from an earlier case are cleared before the run.
  engine::Input::Reset();
  engine::Scene scene;
  std::unique_ptr<ScriptPlayer> script;
  // A null text means no script at all, while "" makes a player with no lines, which ends the run
  // at once unless seconds are given.
  if (script_text != nullptr) script = std::make_unique<ScriptPlayer>(ParseScript(script_text).lines, ScriptPlayer::Hooks{});
  RunFrames(scene, frames, options, script.get());
  return frames.ended;
}

TEST(FrameLoopTest, ARunEndsOnTheFrameThatReachesItsTimeOrPlaysOutItsScript) {
  struct Case {
    std::optional<double> seconds;
    const char* script;
    int frames;
  };
  const Case cases[] = {
      {1.0, nullptr, 60},
      {0.0, nullptr, 0},
      {0.5, "wait 10\n", 30},            // --seconds rules over the script
      {std::nullopt, "wait 1\n", 61},     // the frame that starts as the wait runs out is the last
      {std::nullopt, "press A\n", 2},     // the press, then its release
      {std::nullopt, "", 0},
      {2.0, "", 120},
  };
  for (const Case& c : cases) {
    Options options;
    options.headless = true;
    options.seconds = c.seconds;
    CountingFrames frames;
    EXPECT_EQ(FramesOf(options, c.script, frames), c.frames) << (c.script ? c.script : "no script");
    // A run of zero frames has no final frame to mark.
    EXPECT_EQ(frames.last_flags, c.frames > 0 ? 1 : 0) << "exactly the final frame is marked last";
  }
}

TEST(FrameLoopTest, ClosingTheGameStopsBeforeTheNextTick) {
  Options options;
  options.seconds = 10.0;
  CountingFrames frames;
  frames.close_after = 5;
  // The sixth BeginFrame reports the close before that frame ends, so five frames are complete and
  // none was known to be the last.
  EXPECT_EQ(FramesOf(options, nullptr, frames), 5);
  EXPECT_EQ(frames.last_flags, 0);
}

}  // namespace
}  // namespace dotori::app
