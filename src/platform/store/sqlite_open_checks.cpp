/*
 * Decides whether a database file may serve as the settings store, and sets up a blank one.
 * ReadTags fills the FileTags that the ownership check and the caller's choice between checking
 * the table and creating it depend on, so it has to run first. Each step returns nothing on
 * success or a status with a phrase that reads on after the file's name, such as "is read-only".
 * SQLite's error codes are turned into store statuses in one place, StatusOf.
 */
#include "platform/store/sqlite_open_checks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "platform/store/sqlite_support.h"

namespace engine::sqlite {
namespace {

constexpr char kReadApplicationId[] = "PRAGMA application_id";
constexpr char kReadUserVersion[] = "PRAGMA user_version";
constexpr char kCountSchemaObjects[] = "SELECT count(*) FROM sqlite_schema";
// The argument stops the check after three problems, which bounds the length of the message built
// from them.
constexpr char kQuickCheck[] = "PRAGMA quick_check(3)";
constexpr char kUseWal[] = "PRAGMA journal_mode = WAL";
constexpr char kSyncFull[] = "PRAGMA synchronous = FULL";
constexpr char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
    "STRICT";
// The same numbers as SqliteStore::kApplicationId and kSchemaVersion; a test holds them equal.
constexpr char kTagApplicationId[] = "PRAGMA application_id = 1146049618";
constexpr char kTagUserVersion[] = "PRAGMA user_version = 1";

StoreOpenStatus StatusOf(int rc) {
  // Extended result codes keep their primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
      return StoreOpenStatus::kNotADatabase;
    case SQLITE_CORRUPT:
      return StoreOpenStatus::kCorrupt;
    default:
      return StoreOpenStatus::kUnavailable;
  }
}

OpenFailure Failure(StoreOpenStatus status, std::string why) {
  return OpenFailure{status, std::move(why)};
}

OpenFailure FailureOf(sqlite3* db, int rc, const std::string& doing) {
  return Failure(StatusOf(rc), doing + ": " + Message(db, rc));
}

}  // namespace

bool FileTags::IsBlank() const {
  // All three must be zero. A database whose program never set the tags has zeros there too, but
  // its tables show in the object count, so it is refused as foreign rather than taken over.
  return application_id == 0 && user_version == 0 && schema_objects == 0;
}

CheckResult ReadTags(sqlite3* db, FileTags& tags) {
  const std::pair<const char*, std::int64_t*> reads[] = {
      {kReadApplicationId, &tags.application_id},
      {kReadUserVersion, &tags.user_version},
      {kCountSchemaObjects, &tags.schema_objects}};
  for (const auto& read : reads) {
    std::int64_t* out = read.second;
    const int rc =
        RunOnce(db, read.first, [out](sqlite3_stmt* row) { *out = sqlite3_column_int64(row, 0); });
    if (rc != SQLITE_OK) return FailureOf(db, rc, "cannot be read");
  }
  return std::nullopt;
}

CheckResult CheckWritable(sqlite3* db) {
  // SQLite can fall back to a read-only connection when asked for a writable one, so a successful
  // open does not prove that writing works.
  if (sqlite3_db_readonly(db, "main") == 1) {
    return Failure(StoreOpenStatus::kUnavailable, "is read-only");
  }
  return std::nullopt;
}


CheckResult CheckOwnership(const FileTags& tags) {
  if (tags.IsBlank()) return std::nullopt;
  // The application id is compared before the version, since a version number set by another
  // program means nothing here.
  if (tags.application_id != SqliteStore::kApplicationId) {
    return Failure(StoreOpenStatus::kForeign, "belongs to another program (application id " +
                                                  std::to_string(tags.application_id) + ")");
  }
  if (tags.user_version > SqliteStore::kSchemaVersion) {
    return Failure(StoreOpenStatus::kNewerVersion,
                   "was written by a newer version of the game (format " +
                       std::to_string(tags.user_version) + ", this one reads up to " +
                       std::to_string(SqliteStore::kSchemaVersion) + ")");
  }
  // With schema version 1 this catches a file that has the game's id but version 0, while 2 was
  // already refused above as newer.
  if (tags.user_version < SqliteStore::kSchemaVersion) {
    return Failure(StoreOpenStatus::kCorrupt, "is tagged as this game's but has no format version");
  }
  return std::nullopt;
}

CheckResult CheckIntegrity(sqlite3* db) {
  std::vector<std::string> problems;
  const int rc = RunOnce(
      db, kQuickCheck, [&problems](sqlite3_stmt* row) { problems.push_back(ColumnText(row, 0)); });
  if (rc != SQLITE_OK) return FailureOf(db, rc, "cannot be checked");
  // A sound file answers with exactly one row, "ok"; anything else counts as damage.
  if (problems.size() == 1 && problems.front() == "ok") return std::nullopt;
  std::string joined;
  for (const std::string& problem : problems) joined += (joined.empty() ? "" : "; ") + problem;
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  return Failure(StoreOpenStatus::kCorrupt, "fails its check: " + joined);
}

CheckResult CheckTable(sqlite3* db) {
  // Preparing compiles the statement against the schema without running it, so a missing table or
  // column shows up while no row is touched.
  for (const char* sql : {kSelect, kUpsert}) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    OneOffStatement statement(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) {
      return Failure(StoreOpenStatus::kCorrupt, "has no usable settings table: " + Message(db, rc));
    }
  }
  return std::nullopt;
}

CheckResult UseDurableJournal(sqlite3* db) {
  std::string journal_mode;
  int rc = RunOnce(db, kUseWal,
                   [&journal_mode](sqlite3_stmt* row) { journal_mode = ColumnText(row, 0); });
  if (rc != SQLITE_OK) return FailureOf(db, rc, "cannot use write-ahead logging");
  if (journal_mode != "wal") {
    return Failure(StoreOpenStatus::kUnavailable,
                   "cannot use write-ahead logging (journal mode " + journal_mode + ")");
  }
  // The WAL mode is remembered in the file, but the sync level belongs to the connection and must
  // be set at each opening. FULL syncs the log at every commit.
  rc = RunOnce(db, kSyncFull, nullptr);
  if (rc != SQLITE_OK) return FailureOf(db, rc, "cannot sync fully");
  return std::nullopt;
}

CheckResult CreateSchema(sqlite3* db) {
  for (const char* sql : {kBegin, kCreateTable, kTagApplicationId, kTagUserVersion, kCommit}) {
    const int rc = RunOnce(db, sql, nullptr);
    if (rc != SQLITE_OK) {
      // The message is taken before the rollback, which would replace the connection's last error.
      OpenFailure failure = FailureOf(db, rc, "cannot be set up");
      // Autocommit is off only while a transaction is open. If BEGIN failed, or SQLite already
      // rolled back by itself, there is nothing left to undo.
      if (sqlite3_get_autocommit(db) == 0) RunOnce(db, kRollback, nullptr);
      return failure;
    }
  }
  return std::nullopt;
}

}  // namespace engine::sqlite
