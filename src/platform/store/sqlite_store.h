#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/key_value_store.h"
#include "platform/store/store_diagnostics.h"
#include "platform/store/store_open_status.h"
#include "platform/store/stored_value.h"

struct sqlite3;

namespace engine {

class SqliteStore;
class StoreWriter;

struct StoreOpenResult {
  StoreOpenStatus status = StoreOpenStatus::kUnavailable;
  std::string reason;                  // why it failed, for the log and the player's message
  std::unique_ptr<SqliteStore> store;  // set only when opened
  bool created = false;                // the file was new or empty and now holds an empty store
};

// The stored settings in one SQLite database: a STRICT table of (key, value ANY) so each value
// keeps its type, in WAL mode with synchronous FULL so a commit survives a crash or power loss.
// Opening never changes a file it refuses.
//
// The table is read whole when the store opens and answered from memory after that. Commits run
// on a writer thread of the store, in order, one transaction each: the caller's thread never
// waits for the disk or for another program's lock. A commit that fails is tried again with the
// next one; UnstoredKeys tells what has still not reached the file.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr std::string_view kFileName = "settings.db";
  static constexpr std::int32_t kApplicationId = 0x444F5452;  // "DOTR"
  static constexpr std::int32_t kSchemaVersion = 1;

  // Opens the database at `file`, creating it when missing or empty. Never throws.
  static StoreOpenResult Open(const std::filesystem::path& file, StoreLogSink sink = {});

  // Opens an existing database only to read it, also on read-only media: nothing in the folder
  // is created, converted, checkpointed or written, the database's side files included. A
  // 0-byte file reads as an empty store. Writes through the answer stay in memory.
  static StoreOpenResult OpenReadOnly(const std::filesystem::path& file, StoreLogSink sink = {});

  // Waits for every commit handed over to the writer.
  ~SqliteStore() override;

  bool HasKey(std::string_view key) const override;
  StoredKind KindOf(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key, std::int32_t default_value) const override;
  float GetFloat(std::string_view key, float default_value) const override;
  std::string GetString(std::string_view key, std::string_view default_value) const override;

  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  // Never makes the text here: the writer thread makes it just before the commit.
  bool SetStringMadeLater(std::string_view key, const std::shared_ptr<LaterText>& text) override;

  // Outside a batch every write is already on its way; false when an earlier commit failed and
  // nothing has stored its keys since. Never waits.
  bool Save() override;

  void BeginBatch() override;
  // The outermost commit hands the batch to the writer thread and answers true without waiting.
  bool CommitBatch() override;
  void RollbackBatch() override;
  bool InBatch() const override;
  // Waits for the commits handed over so far.
  std::vector<std::string> UnstoredKeys() const override;

  // Caps the file at `pages` database pages, as a full disk would; for tests.
  void LimitPagesForTesting(std::int64_t pages);

  void SetLogSink(StoreLogSink sink);
  const std::filesystem::path& file() const { return file_; }

  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

 private:
  using Values = std::map<std::string, StoredValue, std::less<>>;
  // The values a batch level found before its first write of each key; empty for a new key.
  using Undo = std::map<std::string, std::optional<StoredValue>, std::less<>>;

  SqliteStore(std::filesystem::path file, Database db, Values values, StoreLogSink sink);
  static StoreOpenResult OpenChecked(const std::filesystem::path& file, bool read_only, StoreLogSink sink);

  const StoredValue* Find(std::string_view key) const;
  void Put(std::string_view key, StoredValue value);
  void HandOver(StoredEntries entries);
  void DeliverWriterLog() const;

  std::filesystem::path file_;
  // Declared before the writer, which must be gone before the connection closes.
  Database db_;
  std::unique_ptr<StoreWriter> writer_;  // none when read-only
  Values values_;
  std::vector<Undo> batches_;  // one per open batch level, outermost first
  std::set<std::string, std::less<>> kept_in_memory_;  // writes of a read-only store
  StoreDiagnostics diagnostics_;
};

}  // namespace engine
