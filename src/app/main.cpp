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
#include "persistence/save_outcome.h"
#include "persistence/save_problem.h"
#include "persistence/save_storage.h"
#include "platform/core/log.h"
#include "platform/nrbf/nrbf_command.h"

namespace {

// The exit codes, as --help lists them.
constexpr int kCouldNotStart = 1;
constexpr int kBadCommandLine = 2;
constexpr int kProgressNotStored = 4;
constexpr int kAlreadyRunning = 5;

// A run that ended well or with a failed script line still says so when its progress, or an
// earlier run's, did not survive: that matters more to whoever reads the code.
int WithSaveOutcome(int code) {
  if (code != 0 && code != 3) return code;
  const bool kept = !dotori::SaveProblem::Active() && !dotori::SaveOutcome::LossNoted() &&
                    !dotori::SaveOutcome::NotStored();
  if (kept) return code;
  const std::string& what = dotori::SaveOutcome::FirstNote();
  engine::Log("dotori: this run's progress was not fully stored" + (what.empty() ? std::string() : ": " + what));
  return kProgressNotStored;
}

}  // namespace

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
        return kBadCommandLine;
      }
      // So is the window: a run that cannot show one leaves no save behind either.
      std::unique_ptr<engine::SdlFrontend> window;
      if (!options.headless) {
        window = dotori::app::OpenGameWindow(options, error);
        if (!window) {
          std::cerr << "dotori: " << error << '\n';
          return kCouldNotStart;
        }
      }
      // The save is opened once, before the scene loads, and stays open across its reloads; the
      // data folder is held for the whole run.
      switch (dotori::SaveStorage::OpenForRun(options.data_dir, error)) {
        case dotori::SaveStorage::RunStart::kOpened:
          break;
        case dotori::SaveStorage::RunStart::kFolderUnusable:
          std::cerr << "dotori: " << error << '\n';
          return kCouldNotStart;
        case dotori::SaveStorage::RunStart::kAlreadyRunning:
          std::cerr << "dotori: " << error << '\n';
          return kAlreadyRunning;
      }
      const int code = window ? dotori::app::RunWindow(*window, options, *plan) : dotori::app::RunHeadless(options, *plan);
      dotori::SaveStorage::EndRun();
      return WithSaveOutcome(code);
    }
    case dotori::app::Mode::NrbfDump: {
      std::vector<std::string> words{"dump", options.nrbf_file};
      if (options.nrbf_base64) words.emplace_back("--base64");
      return engine::nrbf::RunNrbfCommand(words, std::cout, std::cerr);
    }
    case dotori::app::Mode::SaveInspect:
      return dotori::RunSaveInspect(options.data_dir, std::cout, std::cerr);
  }
  return kCouldNotStart;
}
