#pragma once

namespace engine {

// The game clock. Frame and fixed-step times are scaled by the time scale; at scale 0 fixed
// steps, delayed calls and routine waits stop while frames, input, UI and drawing go on.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  // A stall longer than this plays as this much time, so it never bursts into many steps.
  static constexpr float kMaxFrameTime = 0.1f;

  static float DeltaTime();          // scaled and capped time of this frame
  static float UnscaledDeltaTime();  // capped, not scaled
  static float FixedDeltaTime();     // the fixed step while fixed steps run
  static double ScaledTime();        // scaled seconds since the game began
  static double UnscaledTime();
  static double FixedTime();         // scaled seconds covered by fixed steps
  static float TimeScale();
  static void SetTimeScale(float scale);
  static long long FrameCount();

  // Only the scene's frame loop advances the clock.
  static void BeginFrame(float unscaled_dt);
  static void AdvanceFixed();
  static void ResetForTests();
};

}  // namespace engine
