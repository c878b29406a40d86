/*
 * Feeds script commands into engine::Input at the frame where each is due. Each BeginFrame first
 * lets go of what the previous frame pressed, then runs lines until a wait lies in the future or
 * the script ends. Lines with no wait between them therefore share a frame. A line that cannot be
 * carried out is counted and reported, and the script goes on.
 */
#include "app/script_player.h"

#include <type_traits>

namespace dotori::app {
namespace {

// Frame times add up in binary fractions; a wait that ends exactly on a frame must not slip.
constexpr double kTimeSlack = 1e-9;

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptLine> lines, Hooks hooks)
    : lines_(std::move(lines)), hooks_(std::move(hooks)) {}

// After a final "press" no lines are left but the key is still down, so this stays false until the
// next BeginFrame has released it.
bool ScriptPlayer::Finished() const {
  return next_ >= lines_.size() && !release_pending_ && now_ + kTimeSlack >= wait_until_;
}

void ScriptPlayer::BeginFrame(double now) {
  now_ = now;
  for (engine::Key key : keys_to_release_) engine::Input::SetKey(key, false);
  keys_to_release_.clear();
  if (pointer_to_release_) {
    // Releases at the pointer's current position, so the release itself does not move it.
    engine::Input::SetPointerDown(false, engine::Input::Pointer().position);
    pointer_to_release_ = false;
  }
  release_pending_ = false;

  // The slack lets a wait until 0.1 end on a frame whose time came out as 0.0999999999. A "wait 0"
  // is over at once and does not start a new frame.
  while (next_ < lines_.size() && now + kTimeSlack >= wait_until_) {
    // Advances before executing, so a failed line is not tried again.
    const ScriptLine& line = lines_[next_++];
    Execute(line, now);
  }
  release_pending_ = !keys_to_release_.empty() || pointer_to_release_;
}

// A command type added to the variant needs a branch here; without one it compiles and does
// nothing.
void ScriptPlayer::Execute(const ScriptLine& line, double now) {
  std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, WaitCommand>) {
          // Counts from the frame that ran the line, not from the end of the previous wait. At 60
          // frames a second, "wait 0.02" begun at 0 ends on the frame at 0.033, and a following
          // wait starts from there.
          wait_until_ = now + c.seconds;
        } else if constexpr (std::is_same_v<T, HoldCommand>) {
          engine::Input::SetKey(c.key, true);
        } else if constexpr (std::is_same_v<T, ReleaseCommand>) {
          engine::Input::SetKey(c.key, false);
        } else if constexpr (std::is_same_v<T, PressCommand>) {
          engine::Input::SetKey(c.key, true);
          keys_to_release_.push_back(c.key);
        } else if constexpr (std::is_same_v<T, ClickCommand>) {
          // Looked up when the line runs, so the click follows the object's position in that
          // frame.
          std::optional<engine::Vec2> at = hooks_.locate ? hooks_.locate(c.target) : std::nullopt;
          if (!at) {
            Fail(line, "nothing to click named \"" + c.target + "\"");
            return;
          }
          engine::Input::SetPointerDown(true, *at);
          pointer_to_release_ = true;
        } else if constexpr (std::is_same_v<T, TapCommand>) {
          engine::Input::SetPointerDown(true, c.canvas_position);
          pointer_to_release_ = true;
        } else if constexpr (std::is_same_v<T, StickCommand>) {
          engine::Input::SetPadAxes(c.axes);
        } else if constexpr (std::is_same_v<T, TypeCommand>) {
          engine::Input::AddText(c.text);
        } else if constexpr (std::is_same_v<T, DumpCommand>) {
          if (hooks_.dump) hooks_.dump();
        } else if constexpr (std::is_same_v<T, ScreenshotCommand>) {
          if (hooks_.screenshot) hooks_.screenshot(c.path);
        }
      },
      line.command);
}

// Counts the error even without an error hook, since RunExitCode depends on the count.
void ScriptPlayer::Fail(const ScriptLine& line, const std::string& why) {
  ++errors_;
  if (hooks_.error) hooks_.error("script line " + std::to_string(line.line_number) + ": " + why);
}

}  // namespace dotori::app
