#pragma once

// The steps of opening the settings database, in the order the store runs them. Each answers
// nothing when the step passed, or why the file cannot be used. Until the last two steps nothing
// is written into the file. Internal to the store.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/store/store_open_status.h"

namespace engine::sqlite {

struct OpenFailure {
  StoreOpenStatus status;
  std::string why;
};
using CheckResult = std::optional<OpenFailure>;

struct FileTags {
  std::int64_t application_id = 0;
  std::int64_t user_version = 0;
  std::int64_t schema_objects = 0;

  // A new or empty file: no tags and nothing in it.
  bool IsBlank() const;
};

// The first reads: a file that is not a database, or is corrupt at its start, shows here.
CheckResult ReadTags(sqlite3* db, FileTags& tags);
// The game's own opening needs a file it may write.
CheckResult CheckWritable(sqlite3* db);
// Ours and of a format this version reads, or blank.
CheckResult CheckOwnership(const FileTags& tags);
CheckResult CheckIntegrity(sqlite3* db);
// The store's statements compile only against a settings table of the right shape.
CheckResult CheckTable(sqlite3* db);
CheckResult UseDurableJournal(sqlite3* db);
// The table and both tags appear together or not at all.
CheckResult CreateSchema(sqlite3* db);

}  // namespace engine::sqlite
