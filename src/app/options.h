#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dotori::app {

enum class Mode { Play, SaveInspect, NrbfDump };

// The longest run --seconds may ask for: one day of game time (about five million frames).
inline constexpr double kMaxRunSeconds = 86400.0;

// --profile's value that sends the report to standard error instead of a file.
inline constexpr const char* kProfileToStandardError = "-";

struct Options {
  Mode mode = Mode::Play;
  bool headless = false;
  std::optional<double> seconds;   // stop after this much game time
  std::optional<std::uint64_t> seed;
  std::string script_path;
  bool dump_state = false;
  std::string data_dir;            // empty: the player's data folder
  std::string screenshot_path;     // written when the run ends
  std::string scene;               // empty: the game's own scene
  std::string profile_path;        // frame timings written here when the run ends; empty: none
  int window_width = 1280;
  int window_height = 720;
  // nrbf dump
  std::string nrbf_file;
  bool nrbf_base64 = false;
};

struct ParsedOptions {
  std::optional<Options> options;  // empty: exit with `exit_code` after printing `output`
  int exit_code = 0;
  std::string output;
  bool output_is_error = false;
};

// Every flag is checked here, before anything is created on disk: a bad value gives one line
// naming the flag and what it allows, and exit code 2.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

}  // namespace dotori::app
