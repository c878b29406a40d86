#include <iostream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/window_runner.h"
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
    case dotori::app::Mode::Play:
      if (options.headless) return dotori::app::RunHeadless(options);
      return dotori::app::RunWindow(options);
    case dotori::app::Mode::NrbfDump: {
      std::vector<std::string> words{"dump", options.nrbf_file};
      if (options.nrbf_base64) words.emplace_back("--base64");
      return engine::nrbf::RunNrbfCommand(words, std::cout, std::cerr);
    }
    case dotori::app::Mode::SaveInspect:
      std::cerr << "dotori: not available yet\n";
      return 1;
  }
  return 1;
}
