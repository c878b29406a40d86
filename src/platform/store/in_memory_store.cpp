/*
 * Keeps typed settings in a map and undoes batches by copying that whole map. Each open batch has
 * one snapshot in `savepoints_`, so the depth of that stack is the nesting depth and an empty
 * stack means no batch. Getters look the key up, check the type held and fall back to the caller's
 * default. Setters end in Put, which changes the live map at once, inside a batch or not.
 */
#include "platform/store/in_memory_store.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// The cases follow the order of the alternatives in `Value`: int, float, text. Reordering the
// variant means changing this and KindOf too.
std::string_view TypeName(std::size_t variant_index) {
  switch (variant_index) {
    case 0:
      return "an int";
    case 1:
      return "a float";
    default:
      return "a text";
  }
}

}  // namespace

InMemoryStore::InMemoryStore(StoreLogSink sink) : diagnostics_(std::move(sink)) {}

bool InMemoryStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

StoredKind InMemoryStore::KindOf(std::string_view key) const {
  const Value* value = Find(key);
  if (value == nullptr) return StoredKind::kMissing;
  switch (value->index()) {
    case 0:
      return StoredKind::kInt;
    case 1:
      return StoredKind::kFloat;
    default:
      return StoredKind::kText;
  }
}

std::int32_t InMemoryStore::GetInt(std::string_view key, std::int32_t default_value) const {
  const Value* value = Find(key);
  if (value == nullptr) return default_value;
  // Nothing is converted: a key holding the float 2.0 gives the default here, not 2.
  if (const auto* number = std::get_if<std::int32_t>(value)) return *number;
  diagnostics_.TypeMismatch(key, TypeName(value->index()), "int");
  return default_value;
}

float InMemoryStore::GetFloat(std::string_view key, float default_value) const {
  const Value* value = Find(key);
  if (value == nullptr) return default_value;
  if (const auto* number = std::get_if<float>(value)) return *number;
  diagnostics_.TypeMismatch(key, TypeName(value->index()), "float");
  return default_value;
}

std::string InMemoryStore::GetString(std::string_view key, std::string_view default_value) const {
  const Value* value = Find(key);
  if (value == nullptr) return std::string(default_value);
  if (const auto* text = std::get_if<std::string>(value)) return *text;
  diagnostics_.TypeMismatch(key, TypeName(value->index()), "text");
  return std::string(default_value);
}

void InMemoryStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

void InMemoryStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    diagnostics_.RefusedNotANumber(key);
    return;
  }
  Put(key, value);
}

void InMemoryStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool InMemoryStore::Save() {
  // Saves inside a batch are not counted, because there the write-out belongs to the commit.
  if (!InBatch()) ++save_count_;
  return true;
}

void InMemoryStore::BeginBatch() { savepoints_.push_back(values_); }

bool InMemoryStore::CommitBatch() {
  if (!InBatch()) {
    diagnostics_.Log("settings: commit without an open batch");
    return false;
  }
  // Dropping the snapshot keeps the live values. After an inner commit the outer snapshot remains,
  // so rolling back the outer batch still undoes the inner writes.
  savepoints_.pop_back();
  if (!InBatch()) ++commit_count_;
  return true;
}

void InMemoryStore::RollbackBatch() {
  if (!InBatch()) {
    diagnostics_.Log("settings: rollback without an open batch");
    return;
  }
  // Restores every key at once, which also removes keys first written in the batch. With 1 stored,
  // 2 set in an outer batch and 3 in an inner one, an inner rollback gives 2 and an outer one then
  // gives 1.
  values_ = std::move(savepoints_.back());
  savepoints_.pop_back();
}

bool InMemoryStore::InBatch() const { return !savepoints_.empty(); }

void InMemoryStore::SetLogSink(StoreLogSink sink) { diagnostics_.SetSink(std::move(sink)); }

const InMemoryStore::Value* InMemoryStore::Find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

void InMemoryStore::Put(std::string_view key, Value value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Assigning the variant replaces the type along with the value.
    found->second = std::move(value);
  }
}

}  // namespace engine
