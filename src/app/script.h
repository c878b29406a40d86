#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace dotori::app {

// One line of an input script.
struct WaitCommand { double seconds = 0.0; };
struct HoldCommand { engine::Key key{}; };
struct ReleaseCommand { engine::Key key{}; };
struct PressCommand { engine::Key key{}; };
struct ClickCommand { std::string target; };            // an object name or path
struct TapCommand { engine::Vec2 canvas_position{}; };  // a point on the 1920x1080 canvas
struct StickCommand { engine::Vec2 axes{}; };           // controller stick, each axis in [-1, 1]
struct TypeCommand { std::string text; };               // text as the input method delivers it
struct DumpCommand {};
struct ScreenshotCommand { std::string path; };

using ScriptCommand = std::variant<WaitCommand, HoldCommand, ReleaseCommand, PressCommand, ClickCommand, TapCommand,
                                   StickCommand, TypeCommand, DumpCommand, ScreenshotCommand>;

struct ScriptLine {
  int line_number = 0;
  ScriptCommand command;
};

struct ScriptParseResult {
  std::vector<ScriptLine> lines;
  std::string error;  // "line N: ..." when the script cannot be used
  bool ok() const { return error.empty(); }
};

// A script is small text; anything larger is a mistake, not a replay.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

// Blank lines and lines starting with '#' are skipped; every line must be UTF-8.
ScriptParseResult ParseScript(std::string_view text);
// A regular file of at most kMaxScriptBytes.
ScriptParseResult LoadScript(const std::string& path);

}  // namespace dotori::app
