/*
 * Serves settings from a map loaded in full when the database is opened, and passes changes on to
 * a StoreWriter that commits them. Getters therefore read memory, never the file. Put changes the
 * map at once; outside a batch it hands the entry over directly, while inside one it records the
 * old value in that batch's undo map and leaves the handing over to the outermost CommitBatch. A
 * store opened read-only has no writer, and a null `writer_` is how the other methods recognize
 * it. The writer's log lines are collected and passed on by the store's own calls, on the caller's
 * thread.
 */
#include "platform/store/sqlite_store.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/store/sqlite_open_checks.h"
#include "platform/store/sqlite_support.h"
#include "platform/store/store_writer.h"

namespace engine {
namespace {

using sqlite::Message;

// Opening may wait a little for another program's lock; it happens once, before the first frame.
constexpr int kOpenBusyTimeoutMs = 2000;
// The writer waits out a short lock of another program off the frame; a longer one fails the
// commit, which the next save tries again. Quitting waits at most about twice this.
constexpr int kWriteBusyTimeoutMs = 1000;

std::string_view TypeName(const StoredValue& value) {
  if (std::holds_alternative<std::int64_t>(value)) return "an int";
  if (std::holds_alternative<double>(value)) return "a float";
  return std::get<StoredBytes>(value).blob ? "a blob" : "a text";
}

StoredValue ColumnValue(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return StoredValue(static_cast<std::int64_t>(sqlite3_column_int64(row, column)));
    case SQLITE_FLOAT:
      return StoredValue(sqlite3_column_double(row, column));
    case SQLITE_BLOB: {
      // SQLite returns a null pointer for a blob of no bytes, so an empty text stands in for it
      // below.
      const auto* data = static_cast<const char*>(sqlite3_column_blob(row, column));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
      return StoredBytes{std::make_shared<const std::string>(data != nullptr ? data : "", size), true, nullptr};
    }
    default:
      return StoredBytes{std::make_shared<const std::string>(sqlite::ColumnText(row, column)), false, nullptr};
  }
}

}  // namespace

// The v2 close accepts null, and puts off the real closing while statements are still unfinalized.
void SqliteStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

StoreOpenResult SqliteStore::Open(const std::filesystem::path& file, StoreLogSink sink) {
  return OpenChecked(file, false, std::move(sink));
}

StoreOpenResult SqliteStore::OpenReadOnly(const std::filesystem::path& file, StoreLogSink sink) {
  // An immutable read is sound only while nothing writes the file. A game that wrote meanwhile
  // has left content in the log, so the second look goes through the log's index instead.
  const sqlite::FileFingerprint before = sqlite::FileFingerprint::Of(file);
  // The sink is copied, not moved, because the second look may still need it.
  StoreOpenResult first = OpenChecked(file, true, sink);
  // Matching fingerprints mean the file did not change during the read. Otherwise the first result
  // is dropped and the file is read once more, with no further comparison.
  if (sqlite::FileFingerprint::Of(file) == before) return first;
  return OpenChecked(file, true, std::move(sink));
}

StoreOpenResult SqliteStore::OpenChecked(const std::filesystem::path& file, bool read_only,
                                         StoreLogSink sink) {
  StoreOpenResult result;
  // Moves `result` out, so every use must return at once. It also clears `created`, which is
  // already set by the time starting the writer can fail.
  auto fail = [&result, &file](const sqlite::OpenFailure& failure) {
    result.status = failure.status;
    result.reason = "settings database '" + file.string() + "' " + failure.why;
    result.created = false;
    return std::move(result);
  };

  // SQLite would open a device or a folder too and then make its journal beside it: a save is
  // a plain file or nothing.
  std::error_code error;
  // With the error code passed in, a missing file is reported in the status rather than thrown.
  // Only the read-only path refuses it; the other lets SQLite create it.
  const std::filesystem::file_status kind = std::filesystem::status(file, error);
  if (std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind)) {
    return fail({StoreOpenStatus::kUnavailable, "is not a regular file"});
  }
  if (read_only && !std::filesystem::exists(kind)) {
    return fail({StoreOpenStatus::kUnavailable, "does not exist"});
  }

  sqlite3* raw = nullptr;
  const int rc =
      read_only ? sqlite3_open_v2(sqlite::ReadOnlyUri(file).c_str(), &raw,
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr)
                : sqlite3_open_v2(file.c_str(), &raw,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                                  nullptr);
  // Owned before `rc` is looked at, because SQLite usually hands back a handle even when opening
  // fails, and that handle must be closed.
  Database db(raw);
  if (rc != SQLITE_OK) {
    return fail({StoreOpenStatus::kUnavailable, "cannot be opened: " + Message(db.get(), rc)});
  }
  // Until the file has passed every check nothing may write into it, not even the checkpoint
  // SQLite runs on close.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Defensive mode turns off SQL features that let plain statements damage the file, such as
  // writable_schema.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_busy_timeout(db.get(), kOpenBusyTimeoutMs);

  // A damaged file shows itself only at the first statement that reads it.
  sqlite::FileTags tags;
  // Each step runs only while no failure is set, so the first reason is the one reported. The two
  // steps that write, the journal switch and the schema, come after all the checks and are skipped
  // for a read-only opening.
  sqlite::CheckResult failure = sqlite::ReadTags(db.get(), tags);
  if (!failure && !read_only) failure = sqlite::CheckWritable(db.get());
  if (!failure) failure = sqlite::CheckOwnership(tags);
  if (!failure) failure = sqlite::CheckIntegrity(db.get());
  // A blank file has no settings table yet, so this check would wrongly call it corrupt.
  if (!failure && !tags.IsBlank()) failure = sqlite::CheckTable(db.get());
  if (!failure && !read_only) failure = sqlite::UseDurableJournal(db.get());
  if (!failure && !read_only && tags.IsBlank()) failure = sqlite::CreateSchema(db.get());

  Values values;
  // `tags` still describes the file as it was found, even if CreateSchema has since tagged it, so
  // a new file skips this read and starts with an empty map.
  if (!failure && !tags.IsBlank()) {
    const int read = sqlite::RunOnce(db.get(), sqlite::kSelectAll, [&values](sqlite3_stmt* row) {
      values.insert_or_assign(sqlite::ColumnText(row, 0), ColumnValue(row, 1));
    });
    if (read != SQLITE_OK) {
      failure = sqlite::OpenFailure{StoreOpenStatus::kUnavailable, "cannot be read: " + Message(db.get(), read)};
    }
  }
  if (failure) return fail(*failure);
  result.created = !read_only && tags.IsBlank();

  std::unique_ptr<SqliteStore> store(new SqliteStore(file, std::move(db), std::move(values), std::move(sink)));
  if (!read_only) {
    // The file has passed its checks, so closing may again fold the log back into the database.
    sqlite3_db_config(store->db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string why;
    store->writer_ = StoreWriter::Start(store->db_.get(), kWriteBusyTimeoutMs, why);
    if (!store->writer_) return fail({StoreOpenStatus::kUnavailable, "cannot prepare its statements: " + why});
  }
  result.status = StoreOpenStatus::kOpened;
  result.store = std::move(store);
  return result;
}

SqliteStore::SqliteStore(std::filesystem::path file, Database db, Values values, StoreLogSink sink)
    : file_(std::move(file)), db_(std::move(db)), values_(std::move(values)), diagnostics_(std::move(sink)) {}

SqliteStore::~SqliteStore() {
  // Writes of an open batch have not been handed to the writer, so they are lost with the map.
  if (!batches_.empty()) diagnostics_.Log("settings: an unfinished batch was dropped");
  writer_.reset();
  DeliverWriterLog();
}

bool SqliteStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

StoredKind SqliteStore::KindOf(std::string_view key) const {
  const StoredValue* value = Find(key);
  if (value == nullptr) return StoredKind::kMissing;
  if (const auto* number = std::get_if<std::int64_t>(value)) {
    // The file can hold 64-bit integers: 3000000000 is above 2147483647, so it is reported as
    // kIntBeyond32Bits and GetInt answers the default.
    const bool fits =
        *number >= std::numeric_limits<std::int32_t>::min() && *number <= std::numeric_limits<std::int32_t>::max();
    return fits ? StoredKind::kInt : StoredKind::kIntBeyond32Bits;
  }
  if (std::holds_alternative<double>(*value)) return StoredKind::kFloat;
  return std::get<StoredBytes>(*value).blob ? StoredKind::kBlob : StoredKind::kText;
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t default_value) const {
  const StoredValue* value = Find(key);
  if (value == nullptr) return default_value;
  const auto* number = std::get_if<std::int64_t>(value);
  if (number == nullptr) {
    diagnostics_.TypeMismatch(key, TypeName(*value), "int");
    return default_value;
  }
  if (*number < std::numeric_limits<std::int32_t>::min() || *number > std::numeric_limits<std::int32_t>::max()) {
    diagnostics_.TypeMismatch(key, "an int beyond 32 bits", "int");
    return default_value;
  }
  return static_cast<std::int32_t>(*number);
}

float SqliteStore::GetFloat(std::string_view key, float default_value) const {
  const StoredValue* value = Find(key);
  if (value == nullptr) return default_value;
  const auto* number = std::get_if<double>(value);
  if (number == nullptr) {
    diagnostics_.TypeMismatch(key, TypeName(*value), "float");
    return default_value;
  }
  // A float written by SetFloat was widened to double without loss, so narrowing gives back
  // exactly the same value. A double from elsewhere may be rounded.
  return static_cast<float>(*number);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view default_value) const {
  const StoredValue* value = Find(key);
  if (value == nullptr) return std::string(default_value);
  const auto* bytes = std::get_if<StoredBytes>(value);
  if (bytes == nullptr || bytes->blob) {
    diagnostics_.TypeMismatch(key, TypeName(*value), "text");
    return std::string(default_value);
  }
  // A text set through SetStringMadeLater may be made right here, on the reading thread, if
  // nothing has needed it before.
  const std::string* text = bytes->Get();
  if (text == nullptr) {
    diagnostics_.Log("settings: the text of key '" + std::string(key) + "' could not be made (" +
                     bytes->later->failure() + ")");
    return std::string(default_value);
  }
  return *text;
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) { Put(key, StoredValue(std::int64_t{value})); }

void SqliteStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    // SQLite would store a NaN as null, which then reads as a missing key.
    diagnostics_.RefusedNotANumber(key);
    return;
  }
  Put(key, StoredValue(static_cast<double>(value)));
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  // An unchanged record text is neither copied nor written again.
  const StoredValue* current = Find(key);
  if (current != nullptr) {
    const auto* bytes = std::get_if<StoredBytes>(current);
    // `bytes` is null for a value set to be made later. Such a value is not compared but replaced,
    // which avoids making the old text just to look at it.
    if (bytes != nullptr && !bytes->blob && bytes->bytes && *bytes->bytes == value) return;
  }
  Put(key, StoredBytes{std::make_shared<const std::string>(value), false, nullptr});
}

bool SqliteStore::SetStringMadeLater(std::string_view key, const std::shared_ptr<LaterText>& text) {
  const StoredValue* current = Find(key);
  if (current != nullptr) {
    const auto* bytes = std::get_if<StoredBytes>(current);
    // Compares the LaterText object, not its text, since comparing texts would force both to be
    // made now. Two objects that would make equal texts count as different.
    if (bytes != nullptr && bytes->later == text) return true;
  }
  Put(key, StoredBytes{nullptr, false, text});
  // True means accepted, not made: if making it fails later, the key turns up in UnstoredKeys.
  return true;
}

bool SqliteStore::Save() {
  DeliverWriterLog();
  if (InBatch()) return true;
  // There is nothing to push out here, since writes outside a batch were handed over as they were
  // made. The call only asks how the writer stands.
  return writer_ == nullptr || !writer_->Behind();
}

void SqliteStore::BeginBatch() {
  DeliverWriterLog();
  batches_.emplace_back();
}

bool SqliteStore::CommitBatch() {
  if (batches_.empty()) {
    diagnostics_.Log("settings: commit without an open batch");
    return false;
  }
  // Taken off the stack first, so the test below tells whether an outer batch remains. If the
  // outer batch saw a key at 10 and the inner one at 20, the merge keeps 10, and an outer rollback
  // goes back to 10.
  Undo finished = std::move(batches_.back());
  batches_.pop_back();
  if (!batches_.empty()) {
    // The outer level keeps its own older values of keys both wrote.
    batches_.back().merge(finished);
    return true;
  }
  StoredEntries entries;
  for (const auto& [key, before] : finished) {
    const StoredValue* now = Find(key);
    // Only net changes are written: a key that went from 5 to 7 and back to 5 is left out. Values
    // are taken from the live map, so several writes to one key become one entry.
    if (now != nullptr && (!before || !(*before == *now))) entries.emplace_back(key, *now);
  }
  // The entries go over in a single call, which is what keeps the batch together as one commit.
  if (!entries.empty()) HandOver(std::move(entries));
  return true;
}

void SqliteStore::RollbackBatch() {
  if (batches_.empty()) {
    diagnostics_.Log("settings: rollback without an open batch");
    return;
  }
  // Each key appears once with its value from before this batch, so the order of restoring does
  // not matter. An empty `before` means the key did not exist and is removed again. The writer
  // needs no word of it, as nothing from an open batch has reached it.
  for (auto& [key, before] : batches_.back()) {
    if (before) {
      values_.insert_or_assign(key, std::move(*before));
    } else {
      values_.erase(key);
    }
  }
  batches_.pop_back();
}

bool SqliteStore::InBatch() const { return !batches_.empty(); }

std::vector<std::string> SqliteStore::UnstoredKeys() const {
  if (writer_ == nullptr) return {kept_in_memory_.begin(), kept_in_memory_.end()};
  // This blocks until the writer has dealt with the commits begun so far, so it does not belong in
  // a frame.
  std::vector<std::string> keys = writer_->WaitAndListUnstored();
  DeliverWriterLog();
  return keys;
}

void SqliteStore::LimitPagesForTesting(std::int64_t pages) {
  const std::string sql = "PRAGMA max_page_count = " + std::to_string(pages);
  // Goes through the writer because it works on the same connection; a read-only store ignores the
  // call.
  if (writer_) writer_->RunIdle([&sql](sqlite3* db) { sqlite::RunOnce(db, sql.c_str(), nullptr); });
}

void SqliteStore::SetLogSink(StoreLogSink sink) { diagnostics_.SetSink(std::move(sink)); }

const StoredValue* SqliteStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found != values_.end() ? &found->second : nullptr;
}

void SqliteStore::Put(std::string_view key, StoredValue value) {
  auto found = values_.find(key);
  if (!batches_.empty()) {
    Undo& undo = batches_.back();
    // Only the first write of a key at this level records its old value. Going from 1 to 2 to 3
    // must keep 1, or a rollback would stop at 2. This has to happen before the map is changed
    // below.
    if (undo.find(key) == undo.end()) {
      undo.emplace(std::string(key), found != values_.end() ? std::optional<StoredValue>(found->second) : std::nullopt);
    }
  }
  if (found != values_.end()) {
    // Copied rather than moved, because the value may still be handed over below. Texts sit behind
    // shared pointers, so the copy does not duplicate them.
    found->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  if (batches_.empty()) {
    StoredEntries single;
    single.emplace_back(std::string(key), std::move(value));
    HandOver(std::move(single));
  }
}

void SqliteStore::HandOver(StoredEntries entries) {
  DeliverWriterLog();
  if (writer_ == nullptr) {
    // Without a writer the new value lives only in the map: reads see it, and UnstoredKeys lists
    // the key.
    for (const auto& entry : entries) kept_in_memory_.insert(entry.first);
    return;
  }
  writer_->Commit(std::move(entries));
}

void SqliteStore::DeliverWriterLog() const {
  if (writer_ == nullptr) return;
  // Taking the lines here, rather than having the writer call the sink, keeps the sink on the
  // thread that uses the store.
  for (const std::string& line : writer_->TakeLog()) diagnostics_.Log(line);
}

}  // namespace engine
