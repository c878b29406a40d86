/*
 * Reads an input script into a list of commands, each with its line number. LoadScript checks the
 * file and reads it whole, ParseScript cuts the text into lines, and ParseLine turns a verb and
 * its argument into one command. A script is accepted whole or not at all: the first bad line
 * empties the result and leaves a single message, so a run never starts on half a script.
 */
#include "app/script.h"

#include <utf8cpp/utf8.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/options.h"

namespace dotori::app {
namespace {

// Dropping '\r' lets files with Windows line endings parse like any other.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The entire text must be a number: "1.5s" fails because parsing stops before the end. from_chars
// also accepts "inf" and "nan", which isfinite turns away. `out` may have been written even when
// the result is false.
bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Splits "verb rest" at the first run of blanks.
std::pair<std::string_view, std::string_view> SplitVerb(std::string_view line) {
  const auto blank = line.find_first_of(" \t");
  if (blank == std::string_view::npos) return {line, {}};
  return {line.substr(0, blank), Trim(line.substr(blank))};
}

// For "960 540" the halves are "960" and "540". A third number fails too, because "540 7" is not
// one number.
bool ParsePair(std::string_view rest, double& a, double& b) {
  const auto blank = rest.find_first_of(" \t");
  if (blank == std::string_view::npos) return false;
  return ParseNumber(Trim(rest.substr(0, blank)), a) && ParseNumber(Trim(rest.substr(blank)), b);
}

// Built from the enum for the error message, so a new key before Count is listed without a change
// here.
std::string KeyList() {
  std::string names;
  for (std::size_t i = 0; i < static_cast<std::size_t>(engine::Key::Count); ++i) {
    if (!names.empty()) names += ", ";
    names += engine::KeyName(static_cast<engine::Key>(i));
  }
  return names;
}

// Returns nullopt only after filling `why`; ParseScript puts the line number in front of it.
std::optional<ScriptCommand> ParseLine(std::string_view verb, std::string_view rest, std::string& why) {
  // Shared by hold, release and press, which differ only in the command that `make` wraps around
  // the key.
  auto key_arg = [&](auto make) -> std::optional<ScriptCommand> {
    engine::Key key{};
    if (!engine::ParseKey(rest, key)) {
      why = "unknown key \"" + std::string(rest) + "\" (keys: " + KeyList() + ")";
      return std::nullopt;
    }
    return make(key);
  };
  if (verb == "wait") {
    double s = 0.0;
    if (!ParseNumber(rest, s) || s < 0.0 || s > kMaxRunSeconds) {
      why = "wait needs a number of seconds from 0 to 86400";
      return std::nullopt;
    }
    return WaitCommand{s};
  }
  if (verb == "hold") return key_arg([](engine::Key k) { return ScriptCommand{HoldCommand{k}}; });
  if (verb == "release") return key_arg([](engine::Key k) { return ScriptCommand{ReleaseCommand{k}}; });
  if (verb == "press") return key_arg([](engine::Key k) { return ScriptCommand{PressCommand{k}}; });
  if (verb == "click") {
    if (rest.empty()) {
      why = "click needs an object name or path";
      return std::nullopt;
    }
    return ClickCommand{std::string(rest)};
  }
  if (verb == "tap" || verb == "stick") {
    double a = 0.0;
    double b = 0.0;
    if (!ParsePair(rest, a, b)) {
      why = std::string(verb) + " needs two numbers";
      return std::nullopt;
    }
    engine::Vec2 v{static_cast<float>(a), static_cast<float>(b)};
    if (verb == "tap") return TapCommand{v};
    // Checked on the doubles, before rounding to float could pull a value just above 1 back into
    // range. Both ends, -1 and 1, are allowed.
    if (std::fabs(a) > 1.0 || std::fabs(b) > 1.0) {
      why = "stick axes must lie in [-1, 1]";
      return std::nullopt;
    }
    return StickCommand{v};
  }
  // The text was trimmed with its line, so blanks at either end are not typed; blanks inside it
  // are.
  if (verb == "type") return TypeCommand{std::string(rest)};
  if (verb == "dump" && rest.empty()) return DumpCommand{};
  if (verb == "screenshot" && !rest.empty()) return ScreenshotCommand{std::string(rest)};
  why = "unknown command \"" + std::string(verb) +
        "\" (commands: wait, hold, release, press, click, tap, stick, type, dump, screenshot)";
  return std::nullopt;
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
  ScriptParseResult result;
  int number = 0;
  // The test on `number` lets an empty text through once; it then leaves by the break below as a
  // valid script with no commands.
  while (!text.empty() || number == 0) {
    ++number;
    const auto newline = text.find('\n');
    std::string_view raw = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    std::string_view line = Trim(raw);
    // Comes before the comment test, so lines starting with '#' must be valid UTF-8 as well.
    if (!utf8::is_valid(line.begin(), line.end())) {
      result.lines.clear();
      result.error = "line " + std::to_string(number) + ": not UTF-8 text";
      return result;
    }
    if (line.empty() || line.front() == '#') {
      if (text.empty()) break;
      continue;
    }
    auto [verb, rest] = SplitVerb(line);
    std::string why;
    std::optional<ScriptCommand> command = ParseLine(verb, rest, why);
    if (!command) {
      result.lines.clear();
      result.error = "line " + std::to_string(number) + ": " + why;
      return result;
    }
    result.lines.push_back({number, std::move(*command)});
    if (text.empty()) break;
  }
  return result;
}

ScriptParseResult LoadScript(const std::string& path) {
  ScriptParseResult refused;
  const auto refuse = [&](const std::string& why) {
    refused.error = why;
    return refused;
  };
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return refuse("no such file");
  if (std::filesystem::is_directory(status)) return refuse("it is a folder");
  // Keeps out pipes and devices, where opening or reading could wait without end.
  if (!std::filesystem::is_regular_file(status)) return refuse("it is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("it cannot be opened");
  // Read one byte past the limit, so a file that grew after the check is refused too.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching the end of a short file sets the stream's fail bit, which is the normal case here, so
  // only bad() counts as an error.
  if (in.bad()) return refuse("reading failed");
  text.resize(static_cast<std::size_t>(in.gcount()));
  // A file of exactly 1048576 bytes passes; one more byte fills the buffer and is refused.
  if (text.size() > kMaxScriptBytes) return refuse("it is larger than 1 MiB");
  // The view points into the local `text`, which is fine because the commands hold their own
  // strings.
  return ParseScript(text);
}

}  // namespace dotori::app
