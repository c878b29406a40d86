/*
 * Picks the asset folder: a non-empty DOTORI_ASSETS first, then assets beside the executable, or a
 * relative assets if the link is unreadable.
 */
#include "app/asset_location.h"

#include <cstdlib>
#include <system_error>

namespace dotori::app {

std::filesystem::path AssetDirectory() {
  if (const char* env = std::getenv("DOTORI_ASSETS"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  return exe.parent_path() / "assets";
}

}  // namespace dotori::app
