/*
 * Owns the process's settings store, the hold on the data folder and their paths. OpenForRun takes
 * the hold, then OpenDatabase installs either the SQLite store or an empty one in memory,
 * reporting a save problem in the second case. The accessors read the shared state that Install
 * fills, and Store() makes a memory store on demand if there is none. Close drops the store but
 * keeps the folder held; EndRun releases it last.
 */
#include "persistence/save_storage.h"

#include <optional>
#include <utility>
#include <vector>

#include "persistence/save_outcome.h"
#include "persistence/save_problem.h"
#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store/in_memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_backup.h"
#include "platform/store/store_open_status.h"

namespace dotori {
namespace {

struct Storage {
  // Must stay the first member: members are destroyed in reverse order, so at process exit the
  // store is gone before the folder is released.
  std::unique_ptr<engine::DataFolderLock> folder_lock;
  std::unique_ptr<engine::KeyValueStore> store;
  std::filesystem::path data_folder;
  std::filesystem::path database_file;
};

Storage& State() {
  static Storage storage;
  return storage;
}

void StoreLog(std::string_view line) { engine::Log(line); }

}  // namespace

bool SaveStorage::OpenDatabase(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / engine::SqliteStore::kFileName;
  engine::StoreOpenResult opened = engine::SqliteStore::Open(file, StoreLog);
  if (opened.status == engine::StoreOpenStatus::kOpened) {
    Install(std::move(opened.store), folder, file);
    return true;
  }

  SaveProblemReport report;
  report.file = file;
  report.what = "settings database " + file.string() + ": " +
                std::string(engine::StoreOpenStatusName(opened.status)) + ": " + opened.reason;
  if (engine::NeedsBackup(opened.status)) {
    // Copied before anything else looks at it; the original stays exactly as it is.
    report.kind = SaveProblemKind::DamagedDatabase;
    const engine::StoreBackupResult backup = engine::BackupDamagedStore(file);
    if (backup.ok) {
      report.backups.push_back(backup.backup_path);
    } else {
      report.backup_error = backup.reason;
    }
  } else {
    report.kind = SaveProblemKind::UnavailableDatabase;
  }
  // The run goes on in memory so the player can read the message; nothing of it is kept.
  Install(std::make_unique<engine::InMemoryStore>(StoreLog), folder, file);
  // Reported only once the memory store is in place, because Report raises Found and a listener
  // may use the storage.
  SaveProblem::Report(std::move(report));
  return false;
}

SaveStorage::RunStart SaveStorage::OpenForRun(const std::string& data_dir, std::string& error) {
  std::optional<std::filesystem::path> override_folder;
  if (!data_dir.empty()) override_folder = std::filesystem::path(data_dir);
  const engine::DataFolderResult folder = engine::PrepareDataFolder(override_folder);
  if (!folder.ok) {
    error = folder.error;
    return RunStart::kFolderUnusable;
  }
  // Held before the database is even looked at: two instances starting at once would otherwise
  // both create it, and one would take the other's fresh file for a stranger's.
  engine::DataFolderLockResult held = engine::DataFolderLock::Acquire(folder.path);
  if (held.status != engine::DataFolderLockStatus::kHeld) {
    error = held.reason;
    return held.status == engine::DataFolderLockStatus::kHeldElsewhere ? RunStart::kAlreadyRunning
                                                                        : RunStart::kFolderUnusable;
  }
  State().folder_lock = std::move(held.lock);
  // The result is not needed: when the database fails, a memory store stands in and SaveProblem
  // carries the news, so the start still counts as kOpened and `error` is left alone.
  OpenDatabase(folder.path);
  return RunStart::kOpened;
}

void SaveStorage::Install(std::unique_ptr<engine::KeyValueStore> store, std::filesystem::path data_folder,
                          std::filesystem::path database_file) {
  // Replaces the previous store without asking it for unstored keys; Close does that. References
  // handed out earlier by Store() are dead afterwards.
  Storage& state = State();
  state.store = std::move(store);
  state.data_folder = std::move(data_folder);
  state.database_file = std::move(database_file);
}

engine::KeyValueStore& SaveStorage::Store() {
  Storage& state = State();
  // Also the case after Close. From here on HasStore() is true, while the paths are left as they
  // are.
  if (!state.store) {
    engine::LogOnce("save-storage-memory", "save: no store was opened; settings live in memory for this run");
    state.store = std::make_unique<engine::InMemoryStore>(StoreLog);
  }
  return *state.store;
}

bool SaveStorage::HasStore() { return State().store != nullptr; }

const std::filesystem::path& SaveStorage::DataFolder() { return State().data_folder; }

const std::filesystem::path& SaveStorage::DatabaseFile() { return State().database_file; }

bool SaveStorage::WaitForSaves() {
  Storage& state = State();
  return !state.store || state.store->UnstoredKeys().empty();
}

void SaveStorage::Close() {
  Storage& state = State();
  if (state.store) {
    // Has to be asked before the reset below destroys the store. If it returns nickname and
    // mob_index, the note reads "the latest save of nickname, mob_index never reached", followed
    // by the file's path.
    const std::vector<std::string> unstored = state.store->UnstoredKeys();
    if (!unstored.empty()) {
      std::string keys;
      for (const std::string& key : unstored) keys += (keys.empty() ? "" : ", ") + key;
      const std::string what = "settings: the latest save of " + keys + " never reached " +
                               (state.database_file.empty() ? std::string("the store") : state.database_file.string());
      engine::Log("save: " + what);
      SaveOutcome::NoteNotStored(what);
    }
  }
  state.store.reset();
  state.data_folder.clear();
  state.database_file.clear();
}

void SaveStorage::EndRun() {
  // The store is closed first, so no other instance can take the folder while this one still has
  // the database open.
  Close();
  State().folder_lock.reset();
}

}  // namespace dotori
