#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

struct StoreBackupResult {
  bool ok = false;
  std::filesystem::path backup_path;  // the copy of the database file; companions sit beside it
  std::string reason;                 // why no backup was made
};

// Copies a settings database that cannot be used aside, with its -wal, -shm and -journal
// companions, to "<name>.broken-YYYYMMDD-HHMMSS" (local time; "-2", "-3", ... when taken).
// The original files are only read, never changed, moved or removed; an existing file is never
// overwritten. The copies are flushed to the disk before this returns.
StoreBackupResult BackupDamagedStore(
    const std::filesystem::path& database_file,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace engine
