#pragma once

// Small helpers over the SQLite C interface, shared by the store and its opening checks.
// Internal to the store: game code never includes this.

#include <sqlite3.h>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::sqlite {

// The fixed texts of the statements the store keeps prepared; values are only ever bound.
inline constexpr char kSelect[] = "SELECT value FROM settings WHERE key = ?1";
inline constexpr char kSelectAll[] = "SELECT key, value FROM settings";
inline constexpr char kUpsert[] =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
inline constexpr char kBegin[] = "BEGIN IMMEDIATE";
inline constexpr char kCommit[] = "COMMIT";
inline constexpr char kRollback[] = "ROLLBACK";
inline constexpr char kSavepoint[] = "SAVEPOINT inner_batch";
inline constexpr char kRelease[] = "RELEASE inner_batch";
inline constexpr char kRollbackTo[] = "ROLLBACK TO inner_batch";

using OneOffStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

std::string Message(sqlite3* db, int rc);

// The URI that reads `file` without writing beside it. With no write-ahead log content it is
// opened immutable, so SQLite makes neither log nor index; with content its index is opened
// read-only, which SQLite can read even on read-only media or when the index is stale.
std::string ReadOnlyUri(const std::filesystem::path& file);

// What tells whether a database and its log changed between two moments.
struct FileFingerprint {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  std::uintmax_t log_size = 0;
  std::filesystem::file_time_type log_written;

  static FileFingerprint Of(const std::filesystem::path& file);
  bool operator==(const FileFingerprint&) const = default;
};

// Runs a fixed statement once, handing every row to on_row; answers SQLITE_OK or the error.
int RunOnce(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& on_row);

std::string ColumnText(sqlite3_stmt* row, int column);

}  // namespace engine::sqlite
