/*
 * Turns the command line into either a complete Options value or a text to print with an exit
 * code. ParseOptions lets CLI11 fill an Options and a RawValues of still unread number texts;
 * CheckValues then reads the numbers, applies their ranges and tests flags against one another.
 * Numbers travel as text so that a bad one gets this code's own one-line refusal, while errors
 * thrown by CLI11 get its message followed by kUsage. Options are handed out only after the checks
 * have passed.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "app/flag_values.h"

namespace dotori::app {
namespace {

// Written by hand, not built from the registered flags. It leaves out some, --width for one, and
// points to --help for the full list.
constexpr const char* kUsage =
    "Usage: dotori [--headless] [--seconds N] [--seed S] [--script FILE] [--dump-state] [--data-dir DIR] "
    "[--screenshot FILE] [--scene NAME] [--profile FILE] | save inspect | nrbf dump FILE; dotori --help lists every flag\n";

// A value as it may be shown on one line of the terminal: control bytes and bytes above ASCII
// become '?', and a long value is cut.
std::string Shown(const std::string& value) {
  constexpr std::size_t kLongest = 40;
  std::string shown;
  for (char c : value.substr(0, kLongest)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte >= 0x7F ? '?' : c;
  }
  if (value.size() > kLongest) shown += "...";
  return "\"" + shown + "\"";
}

// Leaves `options` empty, which tells the caller to print and exit. Code 2 is the bad command line
// of the help footer.
ParsedOptions Refuse(const std::string& why) {
  ParsedOptions result;
  result.output = "dotori: " + why + "\n";
  result.output_is_error = true;
  result.exit_code = 2;
  return result;
}

// Values as the command line gave them; checked once parsing is done.
struct RawValues {
  std::string seconds;
  std::string seed;
  std::string width;
  std::string height;
};

// One line naming the flag and what it allows, or empty when every value is good.
std::string CheckValues(const RawValues& raw, const CLI::App& app, Options& o) {
  // Asks CLI11 whether the flag was present, because an absent flag and one given as "" both leave
  // an empty string behind.
  const auto given = [&app](const char* flag) { return app.count(flag) > 0; };
  if (given("--seconds")) {
    // The optional does two jobs: empty after reading means a refused value, and later it means no
    // time limit was asked for. The bound comes from kMaxRunSeconds but the message spells out
    // 86400, so change both together.
    o.seconds = ReadNumberIn(raw.seconds, 0.0, kMaxRunSeconds);
    if (!o.seconds) return "--seconds takes a number of seconds from 0 to 86400, not " + Shown(raw.seconds);
  }
  if (given("--seed")) {
    o.seed = ReadUnsigned64(raw.seed);
    if (!o.seed) return "--seed takes a whole number from 0 to 18446744073709551615, not " + Shown(raw.seed);
  }
  if (given("--width")) {
    // Read into a local optional because window_width is a plain int that holds its default of
    // 1280 and has no way to say "refused".
    const std::optional<int> w = ReadIntIn(raw.width, 320, 7680);
    if (!w) return "--width takes whole pixels from 320 to 7680, not " + Shown(raw.width);
    o.window_width = *w;
  }
  if (given("--height")) {
    const std::optional<int> h = ReadIntIn(raw.height, 240, 4320);
    if (!h) return "--height takes whole pixels from 240 to 4320, not " + Shown(raw.height);
    o.window_height = *h;
  }
  // An empty path or name means "not asked for" in Options. Without these four checks, --script ""
  // would start an ordinary run with no script instead of being refused.
  if (given("--script") && o.script_path.empty()) return "--script needs a file name, not an empty one";
  if (given("--screenshot") && o.screenshot_path.empty()) return "--screenshot needs a file name, not an empty one";
  if (given("--scene") && o.scene.empty()) return "--scene needs a scene name, not an empty one";
  if (given("--profile") && o.profile_path.empty()) {
    return "--profile needs a file name (or - for standard error), not an empty one";
  }
  if (o.headless && !o.screenshot_path.empty()) {
    return "--screenshot needs a window: nothing is drawn with --headless";
  }
  // Tests whether a limit is present, not its size, so --seconds 0 is enough. With neither a limit
  // nor a script, a run without a window would have nothing to end it.
  if (o.headless && !o.seconds && o.script_path.empty()) {
    return "--headless needs --seconds N or --script FILE to know when to stop";
  }
  return {};
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  // CLI11 keeps references to the fields of `o` and `raw` and writes them during parse, so both
  // must outlive the parsing and must not be moved before it.
  Options o;
  RawValues raw;
  CLI::App app{"도토리: a side-scrolling hunting RPG", "dotori"};
  app.set_version_flag("--version", std::string("dotori 0.1"));
  app.footer(
      "Exit codes:\n"
      "  0  the run ended and its progress is stored\n"
      "  1  could not start (data folder, scene, assets)\n"
      "  2  bad command line or unreadable script\n"
      "  3  a script line failed, or a screenshot asked for could not be written\n"
      "  4  the run's progress was not stored, or earlier progress was found lost\n"
      "  5  another instance is already running on the data folder");
  app.add_flag("--headless", o.headless, "run without a window or sound, at a fixed 60 frames a second");
  app.add_option("--seconds", raw.seconds, "stop after this many seconds of game time (0 to 86400)")->type_name("N");
  app.add_option("--seed", raw.seed, "seed of the random source, for reproducible runs (0 to 2^64-1)")->type_name("S");
  app.add_option("--script", o.script_path,
                 "play scripted input from FILE (one command a line, UTF-8, at most 1 MiB)")
      ->type_name("FILE");
  app.add_flag("--dump-state", o.dump_state, "print the game state as JSON when the run ends");
  // The option is kept so its count can be read after parsing. "save inspect" registers a
  // --data-dir of its own that fills the same field, so the flag works before or after the
  // subcommand.
  auto* data_dir = app.add_option("--data-dir", o.data_dir, "keep every file the game writes under DIR")->type_name("DIR");
  app.add_option("--screenshot", o.screenshot_path, "write the last frame as PNG to FILE when the run ends (window only)")
      ->type_name("FILE");
  app.add_option("--scene", o.scene, "start in the named scene instead of the game")->type_name("NAME");
  app.add_option("--profile", o.profile_path,
                 "when the run ends, write frame timings to FILE (- for standard error): per-frame p50, p99 and "
                 "max of the frame, the tick, physics and the rest, and the slowest frames with what they did")
      ->type_name("FILE");
  app.add_option("--width", raw.width, "window width in pixels (320 to 7680)")->type_name("PIXELS");
  app.add_option("--height", raw.height, "window height in pixels (240 to 4320)")->type_name("PIXELS");

  auto* save = app.add_subcommand("save", "inspect the stored save");
  auto* inspect = save->add_subcommand("inspect", "print the stored settings and the four records as JSON");
  auto* inspect_dir = inspect->add_option("--data-dir", o.data_dir, "the data folder to read")->type_name("DIR");
  // Makes "dotori save" alone a parse error, so it ends with exit code 2 instead of starting the
  // game.
  save->require_subcommand(1);

  auto* nrbf = app.add_subcommand("nrbf", "tools for the binary record format");
  auto* dump = nrbf->add_subcommand("dump", "print a serialized stream's object graph as JSON");
  dump->add_option("FILE", o.nrbf_file, "the stream (raw bytes, or Base64 text with --base64)")->required();
  dump->add_flag("--base64", o.nrbf_base64, "the file holds Base64 text");
  nrbf->require_subcommand(1);

  ParsedOptions result;
  // CLI11's vector overload of parse takes the arguments last to first and consumes them from the
  // back, hence the reversed copy. The program name must not be among them.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.output = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    // This literal is what gets printed, not the text given to set_version_flag, so a new version
    // number goes in both places. As with help, the exit code stays 0 and `options` stays empty.
    result.output = "dotori 0.1\n";
    return result;
  } catch (const CLI::ParseError& e) {
    std::ostringstream text;
    text << "dotori: " << e.what() << '\n' << kUsage;
    result.output = text.str();
    result.output_is_error = true;
    result.exit_code = 2;
    return result;
  }
  // An empty folder name would quietly mean the player's own folder.
  if ((data_dir->count() > 0 || inspect_dir->count() > 0) && o.data_dir.empty()) {
    return Refuse("--data-dir needs a folder name, not an empty one");
  }
  // Runs after parsing because its rules compare flags with each other, whatever order they were
  // typed in. The first broken rule is the one reported.
  if (std::string why = CheckValues(raw, app, o); !why.empty()) return Refuse(why);
  // Mode stays Play unless one of the inner subcommands was parsed.
  if (inspect->parsed()) o.mode = Mode::SaveInspect;
  if (dump->parsed()) o.mode = Mode::NrbfDump;
  result.options = o;
  return result;
}

}  // namespace dotori::app
