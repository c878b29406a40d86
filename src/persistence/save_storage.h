#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"

namespace dotori {

// The one stored-settings store of the process, opened by the app before the scene loads and
// kept across scene reloads, with the data folder the saves live in.
class SaveStorage {
 public:
  // Opens "settings.db" in `folder`. A damaged database is copied aside and reported as a save
  // problem, and the run goes on with an empty store in memory that is never saved; the file
  // is left exactly as it was. False when the database could not be used.
  static bool OpenDatabase(const std::filesystem::path& folder);

  enum class RunStart {
    kOpened,          // the folder is held by this run and its store is open (or stands in)
    kFolderUnusable,  // the folder cannot be made, written or locked
    kAlreadyRunning,  // another instance holds the folder; nothing in it was touched
  };

  // The app's start: the folder given by --data-dir, or the player's data folder, created when
  // missing; then the folder is held for the whole run, so a second instance cannot write the
  // same save, and OpenDatabase. `error` says why when it is not kOpened.
  static RunStart OpenForRun(const std::string& data_dir, std::string& error);

  // Uses `store` from now on (tests use an in-memory one); `data_folder` holds the old save
  // files and may be empty; `database_file` is the file behind the store, if any.
  static void Install(std::unique_ptr<engine::KeyValueStore> store, std::filesystem::path data_folder = {},
                      std::filesystem::path database_file = {});

  // The store. When the app installed none, an empty one in memory, so that a scene runs alone.
  static engine::KeyValueStore& Store();
  static bool HasStore();
  static const std::filesystem::path& DataFolder();
  // The database file of this run's saves, also while a damaged one stands in for it in memory;
  // empty when the saves live only in memory.
  static const std::filesystem::path& DatabaseFile();

  // Waits until every save handed to the store so far has reached the disk or failed; true
  // when nothing is missing from it. For whoever reads the file from outside while the game runs.
  static bool WaitForSaves();

  // Closes the store, waiting for its last commit, and forgets the folder. Values whose
  // latest write never reached the disk are noted as not stored, for the exit code.
  static void Close();

  // The end of the run: Close, then lets go of the folder for the next instance.
  static void EndRun();
};

}  // namespace dotori
