#pragma once

#include <filesystem>

namespace dotori::app {

// The generated assets beside the executable (build/assets), or the folder named by the
// DOTORI_ASSETS environment variable.
std::filesystem::path AssetDirectory();

}  // namespace dotori::app
