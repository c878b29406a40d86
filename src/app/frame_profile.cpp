/*
 * Collects how long frames take and prints percentiles plus a short list of the slowest frames.
 * BeginTick notes running totals, EndTick turns them into this frame's differences, and EndFrame
 * adds the full duration and decides whether the frame is kept. The calls must come in that order,
 * because they fill one shared sample. Histograms hold counts instead of single times, so memory
 * does not grow with the run.
 */
#include "app/frame_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "scene/alive_folders.h"

namespace dotori::app {
namespace {

constexpr double kMicrosPerSecond = 1e6;

std::size_t ChildrenOf(const engine::Scene& scene, const char* folder) {
  const engine::GameObject* object = scene.Find(folder);
  return object != nullptr ? object->ChildCount() : 0;
}

// Callers subtract two readings of this to get one frame's share; a scene without a physics world
// reads as 0.
double PhysicsSecondsOf(engine::Scene& scene) {
  const auto* physics = scene.FindService<engine::PhysicsWorld>();
  return physics != nullptr ? physics->StepSeconds() : 0.0;
}

std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds * 1e3);
  return text;
}

// The name may have at most 10 characters: the padding length is unsigned and would wrap for a
// longer one.
void PercentileLine(std::ostream& out, const char* what, const DurationHistogram& h) {
  out << "  " << what << std::string(10 - std::string(what).size(), ' ') << "p50 " << Milliseconds(h.Percentile(0.50))
      << "  p99 " << Milliseconds(h.Percentile(0.99)) << "  max " << Milliseconds(h.Max()) << '\n';
}

}  // namespace

void DurationHistogram::Add(double seconds) {
  // The negated test also catches NaN, which a plain check for less than zero would let through to
  // the cast.
  if (!(seconds >= 0.0)) seconds = 0.0;
  const double micros = std::floor(seconds * kMicrosPerSecond);
  // For example, 0.0166667 s is 16666.7 microseconds and lands in bin 16666. The comparison comes
  // before the cast, so a huge time goes to the last bin and cannot overflow the conversion.
  const auto bin = micros >= static_cast<double>(kBins - 1) ? kBins - 1 : static_cast<std::size_t>(micros);
  ++bins_[bin];
  ++count_;
  max_ = std::max(max_, seconds);
}

double DurationHistogram::Percentile(double fraction) const {
  if (count_ == 0) return 0.0;
  // The smallest time that at least `fraction` of the frames do not exceed.
  const auto wanted = static_cast<std::int64_t>(std::ceil(fraction * static_cast<double>(count_)));
  // Walks up from the shortest times until enough frames are covered. With 50 frames, a fraction
  // of 0.99 wants ceil(49.5) = 50, the slowest one.
  std::int64_t seen = 0;
  for (std::size_t bin = 0; bin < kBins; ++bin) {
    seen += bins_[bin];
    // At least one frame is wanted, so a fraction of 0 gives the first filled bin rather than bin
    // 0.
    if (seen >= std::max<std::int64_t>(wanted, 1)) {
      // The last bin has no upper end, so its own start would say too little; the recorded maximum
      // stands in.
      return bin == kBins - 1 ? max_ : static_cast<double>(bin) / kMicrosPerSecond;
    }
  }
  return max_;
}

void FrameProfile::BeginTick(engine::Scene& scene) {
  fixed_time_before_ = engine::Time::FixedTime();
  physics_before_ = PhysicsSecondsOf(scene);
  load_count_before_ = scene.LoadCount();
}

void FrameProfile::EndTick(engine::Scene& scene, double game_seconds, double tick_seconds) {
  current_ = FrameSample{};
  current_.frame = frames_++;
  current_.game_seconds = game_seconds;
  current_.tick_seconds = tick_seconds;
  // The clock difference is a floating-point number, so the quotient may fall just short of a
  // whole count; rounding makes 1.9999 into 2 where a cast would give 1.
  current_.fixed_steps =
      static_cast<int>(std::lround((engine::Time::FixedTime() - fixed_time_before_) / static_cast<double>(engine::Time::kFixedStep)));
  current_.reloaded = scene.LoadCount() != load_count_before_;
  // A rebuilt scene starts a new physics world whose clock knows nothing of this frame's steps.
  if (!current_.reloaded) current_.physics_seconds = std::max(PhysicsSecondsOf(scene) - physics_before_, 0.0);
  tick_.Add(tick_seconds);
  physics_.Add(current_.physics_seconds);
  // Physics time is measured inside the tick by separate clock readings, so the difference is kept
  // from going below zero.
  rest_.Add(std::max(tick_seconds - current_.physics_seconds, 0.0));
  scene_for_counts_ = &scene;
}

void FrameProfile::EndFrame(double frame_seconds) {
  current_.frame_seconds = frame_seconds;
  frame_.Add(frame_seconds);
  // Runs after the frame's time is fixed, so the cost of counting objects is not part of that
  // frame.
  if (scene_for_counts_ != nullptr) KeepIfSlow(*scene_for_counts_, current_);
  scene_for_counts_ = nullptr;
}

void FrameProfile::KeepIfSlow(engine::Scene& scene, FrameSample sample) {
  // Once ten are kept, a frame must be strictly slower than the fastest of them; a tie changes
  // nothing.
  if (slowest_.size() == kSlowestKept && sample.frame_seconds <= slowest_.back().frame_seconds) return;
  // Counting walks the scene: only for the frames that are kept.
  sample.objects = scene.ObjectCount();
  if (const auto* physics = scene.FindService<engine::PhysicsWorld>()) {
    sample.bodies = physics->BodyCount();
    sample.awake_bodies = physics->AwakeBodyCount();
    sample.contacts = physics->ContactCount();
  }
  sample.mobs = ChildrenOf(scene, alive_folders::kMobs);
  sample.drops = ChildrenOf(scene, alive_folders::kDrops);
  // The order is descending, so the comparison is reversed. Equal times go after those already
  // there, which keeps the earlier frame first.
  const auto at = std::upper_bound(slowest_.begin(), slowest_.end(), sample,
                                   [](const FrameSample& a, const FrameSample& b) { return a.frame_seconds > b.frame_seconds; });
  slowest_.insert(at, sample);
  // The list holds eleven entries only between the insert and this line, which drops the fastest.
  if (slowest_.size() > kSlowestKept) slowest_.pop_back();
}

void FrameProfile::Report(std::ostream& out, double game_seconds, double wall_seconds) const {
  char line[256];
  // A wall time of zero prints a speed of 0x instead of dividing by it.
  std::snprintf(line, sizeof line, "profile: %lld frames, %.1f s of game time in %.3f s of wall time (%.0fx)\n",
                static_cast<long long>(frame_.Count()), game_seconds, wall_seconds,
                wall_seconds > 0.0 ? game_seconds / wall_seconds : 0.0);
  out << line << "milliseconds per frame:\n";
  PercentileLine(out, "frame", frame_);
  PercentileLine(out, "tick", tick_);
  PercentileLine(out, "physics", physics_);
  PercentileLine(out, "rest", rest_);
  out << "slowest frames (physics: the simulation and the contacts it reports; rest: the rest of the tick):\n"
         "     frame   game s   frame ms  physics ms  rest ms  steps  objects  bodies  awake  contacts  mobs  drops\n";
  for (const FrameSample& s : slowest_) {
    std::snprintf(line, sizeof line, "%10lld %8.2f %10.3f %11.3f %8.3f %6d %8zu %7zu %6zu %9zu %5zu %6zu%s\n",
                  static_cast<long long>(s.frame), s.game_seconds, s.frame_seconds * 1e3, s.physics_seconds * 1e3,
                  std::max(s.tick_seconds - s.physics_seconds, 0.0) * 1e3, s.fixed_steps, s.objects, s.bodies,
                  s.awake_bodies, s.contacts, s.mobs, s.drops, s.reloaded ? "  (scene rebuilt)" : "");
    out << line;
  }
}

}  // namespace dotori::app
