#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/run_setup.h"
#include "app/window_runner.h"
#include "persistence/save_inspect.h"
#include "persistence/save_storage.h"
#include "platform/nrbf/nrbf_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  dotori::app::ParsedOptions parsed = dotori::app::ParseOptions(args);
  if (!parsed.options) {
    (parsed.output_is_error ? std::cerr : std::cout) << parsed.output;
    return parsed.exit_code;
  }
  const dotori::app::Options& options = *parsed.options;
  switch (options.mode) {
    case dotori::app::Mode::Play: {
      // Every flag and the script are checked before the data folder or the save is created.
      std::string error;
      const std::optional<dotori::app::RunPlan> plan = dotori::app::PlanRun(options, error);
      if (!plan) {
        std::cerr << "dotori: " << error << '\n';
        return 2;
      }
      // So is the window: a run that cannot show one leaves no save behind either.
      std::unique_ptr<engine::SdlFrontend> window;
      if (!options.headless) {
        window = dotori::app::OpenGameWindow(options, error);
        if (!window) {
          std::cerr << "dotori: " << error << '\n';
          return 1;
        }
      }
      // The save is opened once, before the scene loads, and stays open across its reloads.
      if (!dotori::SaveStorage::OpenForRun(options.data_dir, error)) {
        std::cerr << "dotori: " << error << '\n';
        return 1;
      }
      const int code = window ? dotori::app::RunWindow(*window, options, *plan) : dotori::app::RunHeadless(options, *plan);
      dotori::SaveStorage::Close();
      return code;
    }
    case dotori::app::Mode::NrbfDump: {
      std::vector<std::string> words{"dump", options.nrbf_file};
      if (options.nrbf_base64) words.emplace_back("--base64");
      return engine::nrbf::RunNrbfCommand(words, std::cout, std::cerr);
    }
    case dotori::app::Mode::SaveInspect:
      return dotori::RunSaveInspect(options.data_dir, std::cout, std::cerr);
  }
  return 1;
}
