/*
 * Ties a store's batch to an object's lifetime, ending it once by commit, rollback or destruction.
 */
#include "platform/store/store_transaction.h"

namespace engine {

StoreTransaction::StoreTransaction(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }

StoreTransaction::~StoreTransaction() {
  if (open_) store_.RollbackBatch();
}

bool StoreTransaction::Commit() {
  if (!open_) return false;
  // Cleared first, so the destructor won't roll back a batch already given to CommitBatch.
  open_ = false;
  return store_.CommitBatch();
}

void StoreTransaction::Rollback() {
  if (!open_) return;
  open_ = false;
  store_.RollbackBatch();
}

}  // namespace engine
