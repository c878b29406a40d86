// assetgen: renders the game's sprites, animation tables, sounds and music from assets-src/.
//   assetgen --out <asset folder> [--stamp <file>] [--depfile <file>] [--report] <source>...
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "assetgen/generator.h"

namespace {

int Usage() {
  std::cerr << "usage: assetgen --out <asset folder> [--stamp <file>] [--depfile <file>] [--report] <source>...\n"
               "Sources are processed in order: .pix pixel art, .vec vector drawings,\n"
               ".anim animation tables, .sfx sound effects, .tune music. --report prints sound levels.\n";
  return 2;
}

}  // namespace

// Returns 2 when the command line is wrong, 1 when an exception stops the run and 0 on success, so
// a build script can tell misuse from bad sources.
int main(int argc, char** argv) {
  std::string out_folder;
  std::string stamp;
  std::string depfile;
  std::vector<std::string> sources;
  bool report = false;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takes_value = arg == "--out" || arg == "--stamp" || arg == "--depfile";
    // Checked before the branches, so `args[++i]` below always has a word to take; `--out` as the
    // last word ends in the usage text.
    if (takes_value && i + 1 >= args.size()) return Usage();
    if (arg == "--out") {
      out_folder = args[++i];
    } else if (arg == "--stamp") {
      stamp = args[++i];
    } else if (arg == "--depfile") {
      depfile = args[++i];
    } else if (arg == "--report") {
      report = true;
    } else if (arg == "--help" || arg == "-h" || arg.rfind("--", 0) == 0) {
      // A mistyped option such as `--stmp` lands here instead of being taken for a source file.
      return Usage();
    } else {
      sources.push_back(arg);
    }
  }
  if (out_folder.empty() || sources.empty()) return Usage();

  try {
    assetgen::Generator generator(out_folder);
    if (report) generator.SetReport(&std::cout);
    // One generator handles all sources in command-line order, so what it keeps from earlier ones
    // is there for later ones.
    for (const auto& source : sources) generator.Process(source);
    if (!depfile.empty()) generator.WriteDepfile(depfile, stamp.empty() ? out_folder : stamp);
    // Written last: an exception above skips this step, which leaves an older stamp untouched.
    if (!stamp.empty()) {
      std::ofstream touch(stamp, std::ios::trunc);
      touch << generator.Outputs().Written().size() << " files\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "assetgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
