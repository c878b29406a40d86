#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/key_value_store.h"
#include "platform/store/store_diagnostics.h"

namespace engine {

// A store that lives only in memory, with the same rules as the database store, for tests of
// game code. Counts its write-outs and commits so a test can see that a save happened.
class InMemoryStore final : public KeyValueStore {
 public:
  explicit InMemoryStore(StoreLogSink sink = {});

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
  // Nothing here is meant to reach a disk, so nothing is ever missing from one.
  std::vector<std::string> UnstoredKeys() const override { return {}; }
  bool Behind() const override { return false; }

  void SetLogSink(StoreLogSink sink);
  int save_count() const { return save_count_; }
  int commit_count() const { return commit_count_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);

  Values values_;
  // The values as they were when each open batch began, outermost first.
  std::vector<Values> savepoints_;
  StoreDiagnostics diagnostics_;
  int save_count_ = 0;
  int commit_count_ = 0;
};

}  // namespace engine
