#include "persistence/save_storage.h"

#include <optional>
#include <utility>

#include "persistence/save_problem.h"
#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/in_memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_backup.h"
#include "platform/store/store_open_status.h"

namespace dotori {
namespace {

struct Storage {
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
  SaveProblem::Report(std::move(report));
  return false;
}

bool SaveStorage::OpenForRun(const std::string& data_dir, std::string& error) {
  std::optional<std::filesystem::path> override_folder;
  if (!data_dir.empty()) override_folder = std::filesystem::path(data_dir);
  const engine::DataFolderResult folder = engine::PrepareDataFolder(override_folder);
  if (!folder.ok) {
    error = folder.error;
    return false;
  }
  OpenDatabase(folder.path);
  return true;
}

void SaveStorage::Install(std::unique_ptr<engine::KeyValueStore> store, std::filesystem::path data_folder,
                          std::filesystem::path database_file) {
  Storage& state = State();
  state.store = std::move(store);
  state.data_folder = std::move(data_folder);
  state.database_file = std::move(database_file);
}

engine::KeyValueStore& SaveStorage::Store() {
  Storage& state = State();
  if (!state.store) {
    engine::LogOnce("save-storage-memory", "save: no store was opened; settings live in memory for this run");
    state.store = std::make_unique<engine::InMemoryStore>(StoreLog);
  }
  return *state.store;
}

bool SaveStorage::HasStore() { return State().store != nullptr; }

const std::filesystem::path& SaveStorage::DataFolder() { return State().data_folder; }

const std::filesystem::path& SaveStorage::DatabaseFile() { return State().database_file; }

void SaveStorage::Close() {
  Storage& state = State();
  state.store.reset();
  state.data_folder.clear();
  state.database_file.clear();
}

}  // namespace dotori
