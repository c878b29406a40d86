#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace engine {
class Scene;
}

namespace dotori::app {

// Wall times of a run's frames at a resolution of a microsecond, in constant memory however long
// the run: each time counts in its microsecond's bin, the longest ones in the last bin.
class DurationHistogram {
 public:
  static constexpr std::size_t kBins = 100000;  // up to 0.1 s

  void Add(double seconds);
  // The time that `fraction` of the frames do not exceed, cut to the microsecond (the longest
  // ones exactly); 0 with none.
  double Percentile(double fraction) const;
  double Max() const { return max_; }
  std::int64_t Count() const { return count_; }

 private:
  std::vector<std::int64_t> bins_ = std::vector<std::int64_t>(kBins, 0);
  std::int64_t count_ = 0;
  double max_ = 0.0;
};

// What one frame did and how long it took.
struct FrameSample {
  std::int64_t frame = 0;
  double game_seconds = 0.0;  // game time at the frame's start
  double frame_seconds = 0.0; // the whole frame: input, script, tick, drawing
  double tick_seconds = 0.0;  // the scene's tick
  double physics_seconds = 0.0;
  int fixed_steps = 0;
  bool reloaded = false;  // the scene was rebuilt at the frame's end: its physics counts as the rest
  // Counted for the slowest frames only.
  std::size_t objects = 0;
  std::size_t bodies = 0;
  std::size_t awake_bodies = 0;
  std::size_t contacts = 0;
  std::size_t mobs = 0;
  std::size_t drops = 0;
};

// The --profile report: per-frame percentiles of the frame, the tick, physics and the rest of
// the tick, and the slowest frames with what they did.
class FrameProfile {
 public:
  static constexpr std::size_t kSlowestKept = 10;

  // Around each frame; the loop measures the frame, the profile reads the scene's physics.
  void BeginTick(engine::Scene& scene);
  void EndTick(engine::Scene& scene, double game_seconds, double tick_seconds);
  void EndFrame(double frame_seconds);
  void Report(std::ostream& out, double game_seconds, double wall_seconds) const;

  const std::vector<FrameSample>& Slowest() const { return slowest_; }
  const DurationHistogram& Frames() const { return frame_; }

 private:
  void KeepIfSlow(engine::Scene& scene, FrameSample sample);

  DurationHistogram frame_;
  DurationHistogram tick_;
  DurationHistogram physics_;
  DurationHistogram rest_;
  std::vector<FrameSample> slowest_;  // slowest first
  FrameSample current_;
  std::int64_t frames_ = 0;
  double fixed_time_before_ = 0.0;
  double physics_before_ = 0.0;
  int load_count_before_ = 0;
  engine::Scene* scene_for_counts_ = nullptr;  // between EndTick and EndFrame
};

}  // namespace dotori::app
