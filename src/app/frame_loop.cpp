/*
 * Advances a scene frame by frame until a stop condition holds, with optional timing around the
 * steps. Game time is the sum of the backend's frame lengths; wall time comes from a steady clock
 * and serves only the profile. The stop test runs before the first frame and after each tick, so
 * the backend learns whether another frame follows.
 */
#include "app/frame_loop.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/frame_profile.h"
#include "platform/core/log.h"
#include "platform/input/device_services.h"

namespace dotori::app {
namespace {

// Frame times add up in binary fractions; a run that ends exactly on a frame must not slip.
constexpr double kTimeSlack = 1e-9;

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void WriteProfile(const FrameProfile& profile, const std::string& path, double game_seconds, double wall_seconds) {
  if (path == kProfileToStandardError) {
    profile.Report(std::cerr, game_seconds, wall_seconds);
    return;
  }
  std::ofstream out(path, std::ios::trunc);
  profile.Report(out, game_seconds, wall_seconds);
  // Flushing first brings out errors of buffered writes, so the test below also catches a full
  // disk.
  out.flush();
  if (!out) engine::Log("dotori: cannot write the profile to " + path);
}

}  // namespace

void RunFrames(engine::Scene& scene, FrameBackend& backend, const Options& options, ScriptPlayer* script) {
  double game_time = 0.0;
  const auto finished = [&] {
    if (engine::DeviceServices::Current().QuitRequested()) return true;
    // When a length is given, the script's end does not stop the run.
    if (options.seconds) return game_time + kTimeSlack >= *options.seconds;
    return script != nullptr && script->Finished();
  };
  std::optional<FrameProfile> profile;
  if (!options.profile_path.empty()) profile.emplace();
  const Clock::time_point run_start = Clock::now();
  bool last = finished();
  while (!last) {
    const Clock::time_point frame_start = Clock::now();
    // Leaving here skips the tick and EndFrame, but the profile is still written.
    if (backend.BeginFrame()) break;
    // The script sees the time before this frame's step, so the first frame plays at 0.
    if (script != nullptr) script->BeginFrame(game_time);
    const float dt = backend.FrameSeconds();
    if (profile) profile->BeginTick(scene);
    const Clock::time_point tick_start = Clock::now();
    scene.Tick(dt);
    if (profile) profile->EndTick(scene, game_time, SecondsBetween(tick_start, Clock::now()));
    game_time += static_cast<double>(dt);
    last = finished();
    backend.EndFrame(scene, last);
    if (profile) profile->EndFrame(SecondsBetween(frame_start, Clock::now()));
  }
  if (profile) WriteProfile(*profile, options.profile_path, game_time, SecondsBetween(run_start, Clock::now()));
}

}  // namespace dotori::app
