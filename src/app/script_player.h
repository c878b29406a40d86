#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script.h"

namespace dotori::app {

// Plays an input script into engine::Input, one frame at a time. A press holds its key or the
// pointer for exactly one frame, so the game sees the edge once.
class ScriptPlayer {
 public:
  struct Hooks {
    // Where an object named by the script sits on the canvas; nullopt when there is none.
    std::function<std::optional<engine::Vec2>(std::string_view target)> locate;
    std::function<void()> dump;
    std::function<void(const std::string& path)> screenshot;
    std::function<void(const std::string& message)> error;
  };

  ScriptPlayer(std::vector<ScriptLine> lines, Hooks hooks);

  // Runs at the start of a frame, after Input::BeginFrame, with the seconds since the script
  // began.
  void BeginFrame(double now);
  // Every line has run, every press is released and the last wait has run out.
  bool Finished() const;
  int ErrorCount() const { return errors_; }

 private:
  void Execute(const ScriptLine& line, double now);
  void Fail(const ScriptLine& line, const std::string& why);

  std::vector<ScriptLine> lines_;
  Hooks hooks_;
  std::size_t next_ = 0;
  double wait_until_ = 0.0;
  double now_ = 0.0;
  std::vector<engine::Key> keys_to_release_;
  bool pointer_to_release_ = false;
  bool release_pending_ = false;
  int errors_ = 0;
};

}  // namespace dotori::app
