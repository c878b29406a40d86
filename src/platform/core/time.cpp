/*
 * Keeps one process-wide clock that BeginFrame moves once per frame and AdvanceFixed once per
 * fixed step; the getters only read it.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clock {
  float delta = 0.0f;
  float unscaled_delta = 0.0f;
  // Totals are doubles, as a float sum would start losing small frame times in a long run.
  double scaled_time = 0.0;
  double unscaled_time = 0.0;
  double fixed_time = 0.0;
  float scale = 1.0f;
  long long frames = 0;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

}  // namespace

float Time::DeltaTime() { return TheClock().delta; }
float Time::UnscaledDeltaTime() { return TheClock().unscaled_delta; }
float Time::FixedDeltaTime() { return kFixedStep; }
double Time::ScaledTime() { return TheClock().scaled_time; }
double Time::UnscaledTime() { return TheClock().unscaled_time; }
double Time::FixedTime() { return TheClock().fixed_time; }
float Time::TimeScale() { return TheClock().scale; }
// Negative scales become 0, so scaled time can't run backwards. DeltaTime keeps its value until
// the next BeginFrame.
void Time::SetTimeScale(float scale) { TheClock().scale = std::max(0.0f, scale); }
long long Time::FrameCount() { return TheClock().frames; }

void Time::BeginFrame(float unscaled_dt) {
  Clock& c = TheClock();
  // The cap comes before the scale: a 0.5 s stall at scale 0.5 gives 0.1 unscaled and 0.05 scaled.
  c.unscaled_delta = std::clamp(unscaled_dt, 0.0f, kMaxFrameTime);
  c.delta = c.unscaled_delta * c.scale;
  c.unscaled_time += static_cast<double>(c.unscaled_delta);
  c.scaled_time += static_cast<double>(c.delta);
  ++c.frames;
}

void Time::AdvanceFixed() { TheClock().fixed_time += static_cast<double>(kFixedStep); }

void Time::ResetForTests() { TheClock() = Clock{}; }

}  // namespace engine
