/*
 * Settles which folder holds the saves and makes sure it can be used. Choosing works only on the
 * values passed in, so it can be tried with any environment, while creating is the step that
 * touches the disk. PrepareDataFolder runs the two in turn and stops at the first failure. A
 * failed result carries its reason in `error` and an empty path, so callers must look at `ok`
 * before using `path`.
 */
#include "platform/store/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

DataFolderResult Failure(std::string error) {
  DataFolderResult result;
  result.error = std::move(error);
  return result;
}

DataFolderResult Success(std::filesystem::path path) {
  DataFolderResult result;
  result.ok = true;
  result.path = std::move(path);
  return result;
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::FromProcess() {
  return DataFolderEnvironment{Variable("XDG_DATA_HOME"), Variable("HOME")};
}

DataFolderResult ChooseDataFolder(const std::optional<std::filesystem::path>& override_folder,
                                  const DataFolderEnvironment& environment,
                                  std::string_view game_folder) {
  if (override_folder) {
    // An override that was given but is unusable is an error and never falls through to the
    // environment.
    if (override_folder->empty()) return Failure("the data folder given is empty");
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(*override_folder, error);
    if (error) {
      return Failure("cannot resolve the data folder '" + override_folder->string() +
                     "': " + error.message());
    }
    // Normalizing is purely textual: "saves/../data" given in /home/u becomes /home/u/data,
    // whether or not "saves" exists.
    return Success(absolute.lexically_normal());
  }
  if (environment.xdg_data_home) {
    const std::filesystem::path xdg(*environment.xdg_data_home);
    // A variable set to an empty text makes an empty path, which is not absolute, so HOME is tried
    // next just as for a relative one.
    if (xdg.is_absolute()) return Success((xdg / game_folder).lexically_normal());
  }
  if (environment.home && std::filesystem::path(*environment.home).is_absolute()) {
    return Success((std::filesystem::path(*environment.home) / ".local" / "share" / game_folder)
                       .lexically_normal());
  }
  return Failure(
      "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path; "
      "give one with --data-dir");
}

DataFolderResult CreateDataFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // A folder that is already there counts as success, so this can run at each start.
  std::filesystem::create_directories(folder, error);
  if (error) {
    return Failure("cannot create the data folder '" + folder.string() + "': " + error.message());
  }
  if (!std::filesystem::is_directory(folder, error)) {
    return Failure("the data folder '" + folder.string() + "' exists but is not a folder");
  }
  // Making files inside a folder takes both write and search permission on it.
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    return Failure("the data folder '" + folder.string() +
                   "' cannot be written: " + std::strerror(errno));
  }
  return Success(folder);
}

DataFolderResult PrepareDataFolder(const std::optional<std::filesystem::path>& override_folder) {
  DataFolderResult chosen = ChooseDataFolder(override_folder, DataFolderEnvironment::FromProcess());
  if (!chosen.ok) return chosen;
  return CreateDataFolder(chosen.path);
}

}  // namespace engine
