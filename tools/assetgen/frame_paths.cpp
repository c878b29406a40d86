/*
 * Puts a frame number into path patterns: "a{i}/b{i}" with frame 3 gives "a3/b3", and a pattern
 * without the mark comes back unchanged.
 */
#include "assetgen/frame_paths.h"

namespace assetgen {

std::string FramePath(const std::string& pattern, int frame) {
  std::string path = pattern;
  const std::string mark = "{i}";
  for (std::size_t at = path.find(mark); at != std::string::npos; at = path.find(mark, at)) {
    path.replace(at, mark.size(), std::to_string(frame));
  }
  return path;
}

bool HasFrameMark(const std::string& pattern) { return pattern.find("{i}") != std::string::npos; }

}  // namespace assetgen
