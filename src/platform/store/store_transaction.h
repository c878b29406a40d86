#pragma once

#include "platform/store/key_value_store.h"

namespace engine {

// One batch of writes that commits together or not at all. Rolled back when it goes out of scope
// uncommitted, so an early return or an exception never leaves half a save behind.
class StoreTransaction {
 public:
  explicit StoreTransaction(KeyValueStore& store);
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  ~StoreTransaction();

  // See KeyValueStore::CommitBatch for the answer.
  bool Commit();
  void Rollback();

 private:
  KeyValueStore& store_;
  bool open_ = true;
};

}  // namespace engine
