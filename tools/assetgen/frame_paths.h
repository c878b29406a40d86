#pragma once
// Resource paths of animated pictures: "{i}" in a path stands for the frame number.
#include <string>

namespace assetgen {

std::string FramePath(const std::string& pattern, int frame);
bool HasFrameMark(const std::string& pattern);

}  // namespace assetgen
