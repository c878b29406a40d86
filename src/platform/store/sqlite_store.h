#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"
#include "platform/store/store_diagnostics.h"
#include "platform/store/store_open_status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore;

struct StoreOpenResult {
  StoreOpenStatus status = StoreOpenStatus::kUnavailable;
  std::string reason;                  // why it failed, for the log and the player's message
  std::unique_ptr<SqliteStore> store;  // set only when opened
  bool created = false;                // the file was new or empty and now holds an empty store
};

// The stored settings in one SQLite database: a STRICT table of (key, value ANY) so each value
// keeps its type, in WAL mode with synchronous FULL so a commit survives a crash or power loss.
// Opening never changes a file it refuses; every statement is prepared once and only bound after.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr std::string_view kFileName = "settings.db";
  static constexpr std::int32_t kApplicationId = 0x444F5452;  // "DOTR"
  static constexpr std::int32_t kSchemaVersion = 1;

  // Opens the database at `file`, creating it when missing or empty. Never throws.
  static StoreOpenResult Open(const std::filesystem::path& file, StoreLogSink sink = {});

  ~SqliteStore() override;

  bool HasKey(std::string_view key) const override;
  StoredKind KindOf(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key, std::int32_t default_value) const override;
  float GetFloat(std::string_view key, float default_value) const override;
  std::string GetString(std::string_view key, std::string_view default_value) const override;

  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool Save() override;

  void BeginBatch() override;
  bool CommitBatch() override;
  void RollbackBatch() override;
  bool InBatch() const override;

  void SetLogSink(StoreLogSink sink);
  const std::filesystem::path& file() const { return file_; }

  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

 private:
  SqliteStore(std::filesystem::path file, Database db, StoreLogSink sink);
  bool PrepareStatements(std::string& reason);

  // Leaves the select statement on the key's row; false when the key is absent or unreadable.
  bool SelectRow(std::string_view key) const;
  void ResetSelect() const;
  // Runs the upsert whose value is already bound.
  void FinishWrite(std::string_view key);
  bool WriteAllowed() const;
  bool RunControl(sqlite3_stmt* statement, std::string_view what);
  void RollBackOpenTransaction();

  std::filesystem::path file_;
  // Declared before the statements so that they are finalized before it closes.
  Database db_;
  Statement select_;
  Statement upsert_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement savepoint_;
  Statement release_;
  Statement rollback_to_;
  StoreDiagnostics diagnostics_;
  int batch_depth_ = 0;
  bool batch_doomed_ = false;
  bool unsaved_failure_ = false;
};

}  // namespace engine
