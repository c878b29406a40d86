#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layers {

struct Include {
  int line = 0;
  // The text between the quotes or the angle brackets.
  std::string name;
  bool angle = false;
};

struct SourceFile {
  // Relative to src/, with forward slashes ("field/mob_hit.cpp").
  std::string path;
  std::vector<Include> includes;
};

// Every .h and .cpp file under `src_root` with its #include lines, by path.
std::map<std::string, SourceFile> ReadSourceTree(const std::filesystem::path& src_root);

}  // namespace layers
