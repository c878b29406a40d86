#include "platform/store/sqlite_store.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/store/sqlite_open_checks.h"
#include "platform/store/sqlite_support.h"

namespace engine {
namespace {

using sqlite::ColumnText;
using sqlite::Message;

constexpr int kBusyTimeoutMs = 2000;
// Bound texts outlive the step that uses them, so SQLite need not copy them.
const sqlite3_destructor_type kBoundStatic = nullptr;

std::string_view TypeName(int sqlite_type) {
  switch (sqlite_type) {
    case SQLITE_INTEGER:
      return "an int";
    case SQLITE_FLOAT:
      return "a float";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "null";
  }
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  sqlite3_bind_text64(statement, index, data, text.size(), kBoundStatic, SQLITE_UTF8);
}

// Leaves a cached statement ready for its next use, whatever path left the scope.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_;
};

}  // namespace

void SqliteStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

StoreOpenResult SqliteStore::Open(const std::filesystem::path& file, StoreLogSink sink) {
  StoreOpenResult result;
  auto fail = [&result, &file](const sqlite::OpenFailure& failure) {
    result.status = failure.status;
    result.reason = "settings database '" + file.string() + "' " + failure.why;
    result.created = false;
    return std::move(result);
  };

  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) {
    return fail({StoreOpenStatus::kUnavailable, "cannot be opened: " + Message(db.get(), rc)});
  }
  // Until the file has passed every check nothing may write into it, not even the checkpoint
  // SQLite runs on close.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  // A damaged file shows itself only at the first statement that reads it.
  sqlite::FileTags tags;
  sqlite::CheckResult failure = sqlite::ReadTags(db.get(), tags);
  if (!failure) failure = sqlite::CheckOwnership(tags);
  if (!failure) failure = sqlite::CheckIntegrity(db.get());
  if (!failure && !tags.IsBlank()) failure = sqlite::CheckTable(db.get());
  if (!failure) failure = sqlite::UseDurableJournal(db.get());
  if (!failure && tags.IsBlank()) failure = sqlite::CreateSchema(db.get());
  if (failure) return fail(*failure);
  result.created = tags.IsBlank();

  std::unique_ptr<SqliteStore> store(new SqliteStore(file, std::move(db), std::move(sink)));
  std::string why;
  if (!store->PrepareStatements(why)) {
    return fail({StoreOpenStatus::kUnavailable, "cannot prepare its statements: " + why});
  }
  sqlite3_db_config(store->db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result.status = StoreOpenStatus::kOpened;
  result.store = std::move(store);
  return result;
}

SqliteStore::SqliteStore(std::filesystem::path file, Database db, StoreLogSink sink)
    : file_(std::move(file)), db_(std::move(db)), diagnostics_(std::move(sink)) {}

SqliteStore::~SqliteStore() {
  if (batch_depth_ > 0) {
    diagnostics_.Log("settings: an unfinished batch was dropped");
    RollBackOpenTransaction();
  }
}

bool SqliteStore::PrepareStatements(std::string& reason) {
  const std::pair<Statement*, const char*> statements[] = {
      {&select_, sqlite::kSelect},     {&upsert_, sqlite::kUpsert},
      {&begin_, sqlite::kBegin},       {&commit_, sqlite::kCommit},
      {&rollback_, sqlite::kRollback}, {&savepoint_, sqlite::kSavepoint},
      {&release_, sqlite::kRelease},   {&rollback_to_, sqlite::kRollbackTo}};
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    if (rc != SQLITE_OK) {
      reason = Message(db_.get(), rc);
      return false;
    }
  }
  return true;
}

bool SqliteStore::HasKey(std::string_view key) const {
  ResetOnExit reset(select_.get());
  return SelectRow(key);
}

StoredKind SqliteStore::KindOf(std::string_view key) const {
  ResetOnExit reset(select_.get());
  if (!SelectRow(key)) return StoredKind::kMissing;
  switch (sqlite3_column_type(select_.get(), 0)) {
    case SQLITE_INTEGER: {
      const std::int64_t value = sqlite3_column_int64(select_.get(), 0);
      const bool fits = value >= std::numeric_limits<std::int32_t>::min() &&
                        value <= std::numeric_limits<std::int32_t>::max();
      return fits ? StoredKind::kInt : StoredKind::kIntBeyond32Bits;
    }
    case SQLITE_FLOAT:
      return StoredKind::kFloat;
    case SQLITE_TEXT:
      return StoredKind::kText;
    default:
      return StoredKind::kBlob;
  }
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t default_value) const {
  ResetOnExit reset(select_.get());
  if (!SelectRow(key)) return default_value;
  const int type = sqlite3_column_type(select_.get(), 0);
  if (type != SQLITE_INTEGER) {
    diagnostics_.TypeMismatch(key, TypeName(type), "int");
    return default_value;
  }
  const std::int64_t value = sqlite3_column_int64(select_.get(), 0);
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    diagnostics_.TypeMismatch(key, "an int beyond 32 bits", "int");
    return default_value;
  }
  return static_cast<std::int32_t>(value);
}

float SqliteStore::GetFloat(std::string_view key, float default_value) const {
  ResetOnExit reset(select_.get());
  if (!SelectRow(key)) return default_value;
  const int type = sqlite3_column_type(select_.get(), 0);
  if (type != SQLITE_FLOAT) {
    diagnostics_.TypeMismatch(key, TypeName(type), "float");
    return default_value;
  }
  return static_cast<float>(sqlite3_column_double(select_.get(), 0));
}

std::string SqliteStore::GetString(std::string_view key, std::string_view default_value) const {
  ResetOnExit reset(select_.get());
  if (!SelectRow(key)) return std::string(default_value);
  const int type = sqlite3_column_type(select_.get(), 0);
  if (type != SQLITE_TEXT) {
    diagnostics_.TypeMismatch(key, TypeName(type), "text");
    return std::string(default_value);
  }
  return ColumnText(select_.get(), 0);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  if (!WriteAllowed()) return;
  ResetOnExit reset(upsert_.get());
  BindText(upsert_.get(), 1, key);
  sqlite3_bind_int64(upsert_.get(), 2, value);
  FinishWrite(key);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    // SQLite would store a NaN as null, which then reads as a missing key.
    diagnostics_.RefusedNotANumber(key);
    return;
  }
  if (!WriteAllowed()) return;
  ResetOnExit reset(upsert_.get());
  BindText(upsert_.get(), 1, key);
  sqlite3_bind_double(upsert_.get(), 2, static_cast<double>(value));
  FinishWrite(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  if (!WriteAllowed()) return;
  ResetOnExit reset(upsert_.get());
  BindText(upsert_.get(), 1, key);
  BindText(upsert_.get(), 2, value);
  FinishWrite(key);
}

bool SqliteStore::Save() {
  if (InBatch()) return !batch_doomed_;
  const bool saved = !unsaved_failure_;
  unsaved_failure_ = false;
  return saved;
}

void SqliteStore::BeginBatch() {
  ++batch_depth_;
  if (batch_doomed_) return;
  sqlite3_stmt* statement = batch_depth_ == 1 ? begin_.get() : savepoint_.get();
  if (!RunControl(statement, "begin a batch")) batch_doomed_ = true;
}

bool SqliteStore::CommitBatch() {
  if (batch_depth_ == 0) {
    diagnostics_.Log("settings: commit without an open batch");
    return false;
  }
  if (batch_depth_ > 1) {
    --batch_depth_;
    if (!batch_doomed_ && !RunControl(release_.get(), "close an inner batch")) batch_doomed_ = true;
    return !batch_doomed_;
  }
  batch_depth_ = 0;
  const bool committed = !batch_doomed_ && RunControl(commit_.get(), "commit a batch");
  if (!committed) RollBackOpenTransaction();
  batch_doomed_ = false;
  return committed;
}

void SqliteStore::RollbackBatch() {
  if (batch_depth_ == 0) {
    diagnostics_.Log("settings: rollback without an open batch");
    return;
  }
  if (batch_depth_ > 1) {
    --batch_depth_;
    if (!batch_doomed_ && !(RunControl(rollback_to_.get(), "roll back an inner batch") &&
                            RunControl(release_.get(), "close an inner batch"))) {
      batch_doomed_ = true;
    }
    return;
  }
  batch_depth_ = 0;
  RollBackOpenTransaction();
  batch_doomed_ = false;
}

bool SqliteStore::InBatch() const { return batch_depth_ > 0; }

void SqliteStore::SetLogSink(StoreLogSink sink) { diagnostics_.SetSink(std::move(sink)); }

bool SqliteStore::SelectRow(std::string_view key) const {
  BindText(select_.get(), 1, key);
  const int rc = sqlite3_step(select_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    diagnostics_.Log("settings: cannot read key '" + std::string(key) +
                     "': " + Message(db_.get(), rc));
  }
  return false;
}

bool SqliteStore::WriteAllowed() const {
  // Once a batch has failed its writes are dropped: SQLite may already have ended the
  // transaction, and a write would then commit on its own, half a save.
  return !(InBatch() && batch_doomed_);
}

void SqliteStore::FinishWrite(std::string_view key) {
  const int rc = sqlite3_step(upsert_.get());
  if (rc == SQLITE_DONE) return;
  diagnostics_.Log("settings: cannot write key '" + std::string(key) +
                   "': " + Message(db_.get(), rc));
  if (InBatch()) {
    batch_doomed_ = true;
  } else {
    unsaved_failure_ = true;
  }
}

bool SqliteStore::RunControl(sqlite3_stmt* statement, std::string_view what) {
  ResetOnExit reset(statement);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return true;
  diagnostics_.Log("settings: cannot " + std::string(what) + ": " + Message(db_.get(), rc));
  return false;
}

void SqliteStore::RollBackOpenTransaction() {
  if (sqlite3_get_autocommit(db_.get()) == 0) RunControl(rollback_.get(), "roll back a batch");
}

}  // namespace engine
