#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/later_text.h"

namespace engine {

// What a key holds. kInt is an int GetInt reads; an integer beyond 32 bits or a blob (written by
// another program) is read by none of the getters.
enum class StoredKind { kMissing, kInt, kFloat, kText, kIntBeyond32Bits, kBlob };

// The persistent stored-settings store the game keeps its progress in.
//
// Types are kept: a key written as int reads back only as int, a float only as float, a text only
// as text. Reading a key that holds another type returns the caller's default and logs the key
// once, the same answer a missing key gives; HasKey is still true for it. Writing a key replaces
// its value and its type.
//
// Writes outside a batch take effect at once and each one reaches permanent storage by itself.
// Writes inside a batch are seen by reads at once but reach permanent storage together when the
// outermost batch commits, or not at all: a crash or a failed commit leaves the values from
// before the batch on disk. Batches nest; an inner batch is a savepoint: rolling it back undoes
// only its own writes. A store may finish its commits later, in order, on a thread of its own;
// UnstoredKeys says what has not arrived.
//
// A float that is not a number is refused (the key keeps its old value) and logged.
class KeyValueStore {
 public:
  KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  virtual ~KeyValueStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  // Tells a value of another type from a missing key, without logging either.
  virtual StoredKind KindOf(std::string_view key) const = 0;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t default_value) const = 0;
  virtual float GetFloat(std::string_view key, float default_value) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view default_value) const = 0;

  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // A text made when it is needed: a store that commits on a thread of its own makes it there,
  // and a text that cannot be made refuses that whole commit as a failed commit would (the key
  // is then among UnstoredKeys). This one makes it at once and answers false, writing nothing,
  // when it cannot be made. Setting the same text again writes nothing.
  virtual bool SetStringMadeLater(std::string_view key, const std::shared_ptr<LaterText>& text) {
    const std::string* made = text->Get();
    if (made == nullptr) return false;
    SetString(key, *made);
    return true;
  }

  // Writes out to permanent storage. Outside a batch: false when a write is known not to have
  // reached storage. Inside a batch it defers to the commit and answers whether the batch is
  // still sound.
  virtual bool Save() = 0;

  virtual void BeginBatch() = 0;
  // Inner batches: true while the outermost batch is still sound. Outermost: true once the whole
  // batch is on permanent storage or on its way there; false when it was rolled back instead.
  virtual bool CommitBatch() = 0;
  virtual void RollbackBatch() = 0;
  virtual bool InBatch() const = 0;

  // The keys whose latest write has not reached permanent storage: its commit failed or was
  // rolled back, and no later commit wrote the key again. Empty once a later save has stored
  // everything over again. A store that keeps nothing on disk has none. A store that commits
  // later waits for the commits begun so far before it answers.
  virtual std::vector<std::string> UnstoredKeys() const = 0;
};

}  // namespace engine
