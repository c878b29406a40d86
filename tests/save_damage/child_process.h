#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dotori::testing {

struct ChildResult {
  bool exited = false;  // ended by itself rather than by a signal
  int code = -1;        // its exit code, or the signal that ended it
  std::string out;
  std::string err;
};

// Runs `program` with `args`, its output caught in files under `folder`, and waits for it.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& folder);

}  // namespace dotori::testing
