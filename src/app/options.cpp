#include "app/options.h"

#include <CLI/CLI.hpp>
#include <sstream>

namespace dotori::app {

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  Options o;
  CLI::App app{"도토리: a side-scrolling hunting RPG", "dotori"};
  app.set_version_flag("--version", std::string("dotori 0.1"));
  app.footer(
      "Exit codes:\n"
      "  0  the run ended and its progress is stored\n"
      "  1  could not start (data folder, scene, assets)\n"
      "  2  bad command line or unreadable script\n"
      "  3  a script line failed during the run\n"
      "  4  the run's progress was not stored, or earlier progress was found lost\n"
      "  5  another instance is already running on the data folder");
  app.add_flag("--headless", o.headless, "run without a window or sound, at a fixed 60 frames a second");
  app.add_option("--seconds", o.seconds, "stop after this many seconds of game time")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", o.seed, "seed of the random source, for reproducible runs");
  app.add_option("--script", o.script_path, "play scripted input from FILE (one command a line)");
  app.add_flag("--dump-state", o.dump_state, "print the game state as JSON when the run ends");
  app.add_option("--data-dir", o.data_dir, "keep every file the game writes under DIR");
  app.add_option("--screenshot", o.screenshot_path, "write the last frame as PNG to FILE when the run ends");
  app.add_option("--scene", o.scene, "start in the named scene instead of the game");
  app.add_option("--width", o.window_width, "window width in pixels")->check(CLI::Range(320, 7680));
  app.add_option("--height", o.window_height, "window height in pixels")->check(CLI::Range(240, 4320));

  auto* save = app.add_subcommand("save", "inspect the stored save");
  auto* inspect = save->add_subcommand("inspect", "print the stored settings and the four records as JSON");
  inspect->add_option("--data-dir", o.data_dir, "the data folder to read");
  save->require_subcommand(1);

  auto* nrbf = app.add_subcommand("nrbf", "tools for the binary record format");
  auto* dump = nrbf->add_subcommand("dump", "print a serialized stream's object graph as JSON");
  dump->add_option("FILE", o.nrbf_file, "the stream (raw bytes, or Base64 text with --base64)")->required();
  dump->add_flag("--base64", o.nrbf_base64, "the file holds Base64 text");
  nrbf->require_subcommand(1);

  ParsedOptions result;
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.output = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.output = "dotori 0.1\n";
    return result;
  } catch (const CLI::ParseError& e) {
    std::ostringstream text;
    text << "dotori: " << e.what() << "\n\n" << app.help();
    result.output = text.str();
    result.output_is_error = true;
    result.exit_code = 2;
    return result;
  }
  if (inspect->parsed()) o.mode = Mode::SaveInspect;
  if (dump->parsed()) o.mode = Mode::NrbfDump;
  result.options = o;
  return result;
}

}  // namespace dotori::app
