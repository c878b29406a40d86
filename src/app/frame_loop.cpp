#include "app/frame_loop.h"

#include "platform/input/device_services.h"

namespace dotori::app {
namespace {

// Frame times add up in binary fractions; a run that ends exactly on a frame must not slip.
constexpr double kTimeSlack = 1e-9;

}  // namespace

void RunFrames(engine::Scene& scene, FrameBackend& backend, const Options& options, ScriptPlayer* script) {
  double game_time = 0.0;
  const auto finished = [&] {
    if (engine::DeviceServices::Current().QuitRequested()) return true;
    if (options.seconds) return game_time + kTimeSlack >= *options.seconds;
    return script != nullptr && script->Finished();
  };
  bool last = finished();
  while (!last) {
    if (backend.BeginFrame()) break;
    if (script != nullptr) script->BeginFrame(game_time);
    const float dt = backend.FrameSeconds();
    scene.Tick(dt);
    game_time += static_cast<double>(dt);
    last = finished();
    backend.EndFrame(scene, last);
  }
}

}  // namespace dotori::app
