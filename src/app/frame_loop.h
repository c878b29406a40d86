#pragma once

#include "app/options.h"
#include "app/script_player.h"
#include "platform/core/scene.h"

namespace dotori::app {

// What a runner adds to the one frame loop: where a frame's input comes from, how long a frame
// lasts and what happens after the tick (drawing, pacing).
class FrameBackend {
 public:
  virtual ~FrameBackend() = default;
  // Starts the frame's input. True when the player or the system closes the game.
  virtual bool BeginFrame() = 0;
  // The game seconds this frame advances.
  virtual float FrameSeconds() = 0;
  // After the tick; `last` says no frame follows (a final screenshot is taken from this one).
  virtual void EndFrame(engine::Scene& scene, bool last) = 0;
};

// The frames of a run, the same in every build: each frame starts the input, plays the script's
// due lines, ticks the scene, then hands over to the backend. The run ends after the frame that
// reaches --seconds of game time or, without --seconds, after the frame in which the script
// has played out; or when the game is closed or asks to quit.
void RunFrames(engine::Scene& scene, FrameBackend& backend, const Options& options, ScriptPlayer* script);

}  // namespace dotori::app
