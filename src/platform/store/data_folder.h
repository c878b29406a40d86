#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The parts of the environment that decide where saves live.
struct DataFolderEnvironment {
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;

  static DataFolderEnvironment FromProcess();
};

struct DataFolderResult {
  bool ok = false;
  std::filesystem::path path;
  std::string error;  // says which folder and why, ready for the player
};

inline constexpr std::string_view kGameDataFolderName = "dotori";

// The folder the game keeps its saves in: the override (the --data-dir flag) when given, else
// $XDG_DATA_HOME/<game>/, else ~/.local/share/<game>/. A relative XDG_DATA_HOME is ignored, as the
// XDG base directory rules require. Only chooses; creates nothing.
DataFolderResult ChooseDataFolder(const std::optional<std::filesystem::path>& override_folder,
                                  const DataFolderEnvironment& environment,
                                  std::string_view game_folder = kGameDataFolderName);

// Creates the folder with its parents when missing; fails clearly when it cannot be created,
// is not a folder, or cannot be written.
DataFolderResult CreateDataFolder(const std::filesystem::path& folder);

// ChooseDataFolder from the process environment, then CreateDataFolder.
DataFolderResult PrepareDataFolder(const std::optional<std::filesystem::path>& override_folder);

}  // namespace engine
