#include <iostream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/options.h"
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
      // The save is opened once, before the scene loads, and stays open across its reloads.
      std::string error;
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
      const int code = options.headless ? dotori::app::RunHeadless(options) : dotori::app::RunWindow(options);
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
