/*
 * Walks a source folder and collects the include lines of its .h and .cpp files with their line
 * numbers, counted from 1. The map keys are paths relative to the root with forward slashes, the
 * same form as quoted includes, so an include name can be looked up directly.
 */
#include "layers/source_tree.h"

#include <fstream>
#include <regex>

namespace layers {

std::map<std::string, SourceFile> ReadSourceTree(const std::filesystem::path& src_root) {
  // Group 1 is the opening mark, which tells angle from quoted includes, and group 2 is the name.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::map<std::string, SourceFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src_root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    SourceFile file;
    file.path = entry.path().lexically_relative(src_root).generic_string();
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::smatch match;
      if (std::regex_search(line, match, kInclude)) {
        file.includes.push_back({number, match[2].str(), match[1].str() == "<"});
      }
    }
    files.emplace(file.path, std::move(file));
  }
  return files;
}

}  // namespace layers
