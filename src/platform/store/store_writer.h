#pragma once

// The thread that commits the store's saves, so no save waits for the disk or for another
// program's lock on the frame. Internal to the store.

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/stored_value.h"

namespace engine {

class StoreWriter {
 public:
  // Takes over `db` for writing; nothing else may use it until the writer is gone. Answers
  // nothing when its statements cannot be prepared (then `reason` says why).
  static std::unique_ptr<StoreWriter> Start(sqlite3* db, int busy_timeout_ms, std::string& reason);

  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;
  // Commits everything handed over, then ends the thread.
  ~StoreWriter();

  // One transaction, committed after every one handed over before it. After a failed commit
  // the writer carries its entries into the next attempt, with everything waiting by then, so
  // a later success stores them too and a long lock costs one wait, not one per save.
  void Commit(StoredEntries entries);

  // Waits until every commit handed over has been tried; answers the keys still not on disk.
  std::vector<std::string> WaitAndListUnstored();
  // Without waiting: a commit has failed and nothing has stored its entries since.
  bool Behind() const;
  // The lines the thread wants logged, for the owner's thread to log.
  std::vector<std::string> TakeLog();
  // Waits until the writer is idle, then runs `action` on the connection (tests).
  void RunIdle(const std::function<void(sqlite3*)>& action);

 private:
  struct Statements;
  StoreWriter(sqlite3* db, std::unique_ptr<Statements> statements);
  void Run();
  bool Write(const StoredEntries& entries, std::string& failure);
  void WaitIdle(std::unique_lock<std::mutex>& lock);

  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::deque<StoredEntries> queue_;
  StoredEntries carried_;  // the entries of the failed commits since the last success
  // The last commit failed. Kept while a retry is under way, when carried_ is in its hands.
  bool behind_ = false;
  std::vector<std::string> log_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
