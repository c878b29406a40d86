/*
 * Writes queued entry lists to SQLite on a thread of its own, one transaction per attempt. Commit
 * queues a list and wakes Run, which passes it to Write with the mutex released. A list that fails
 * is kept in carried_ and merged with whatever comes next. The mutex guards the queue, the flags,
 * carried_ and the log; callers that need the connection or the final state wait until the thread
 * is idle.
 */
#include "platform/store/store_writer.h"

#include <algorithm>
#include <utility>

#include "platform/store/sqlite_support.h"

namespace engine {
namespace {

// The bound bytes live in the entries until the statement has run.
const sqlite3_destructor_type kBoundStatic = nullptr;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Later entries win; the result keeps the order in which keys first appeared.
void FoldInto(StoredEntries& into, StoredEntries&& later) {
  for (auto& entry : later) {
    const std::string& key = entry.first;
    // With a=1, b=2 waiting, a later b=3, c=4 gives a=1, b=3, c=4.
    auto same = std::find_if(into.begin(), into.end(), [&key](const auto& kept) { return kept.first == key; });
    if (same != into.end()) {
      same->second = std::move(entry.second);
    } else {
      into.push_back(std::move(entry));
    }
  }
}

void Bind(sqlite3_stmt* upsert, const std::string& key, const StoredValue& value) {
  // Parameters 1 and 2 match ?1 and ?2 in kUpsert. SQLite keeps pointers to these bytes rather
  // than copies, so key and value must stay unchanged until the step is over.
  sqlite3_bind_text64(upsert, 1, key.data(), key.size(), kBoundStatic, SQLITE_UTF8);
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    sqlite3_bind_int64(upsert, 2, *number);
  } else if (const auto* real = std::get_if<double>(&value)) {
    sqlite3_bind_double(upsert, 2, *real);
  } else {
    // Every later text was made before the transaction began.
    const StoredBytes& bytes = std::get<StoredBytes>(value);
    const std::string& text = *bytes.Get();
    if (bytes.blob) {
      sqlite3_bind_blob64(upsert, 2, text.data(), text.size(), kBoundStatic);
    } else {
      sqlite3_bind_text64(upsert, 2, text.data(), text.size(), kBoundStatic, SQLITE_UTF8);
    }
  }
}

}  // namespace

struct StoreWriter::Statements {
  Statement upsert;
  Statement begin;
  Statement commit;
  Statement rollback;
};

// Prepares the statements before any thread exists, so a failure just returns null with the
// reason, and those already prepared are finalized. The connection stays the caller's and must
// outlive the writer.
std::unique_ptr<StoreWriter> StoreWriter::Start(sqlite3* db, int busy_timeout_ms, std::string& reason) {
  auto statements = std::make_unique<Statements>();
  const std::pair<Statement*, const char*> wanted[] = {{&statements->upsert, sqlite::kUpsert},
                                                       {&statements->begin, sqlite::kBegin},
                                                       {&statements->commit, sqlite::kCommit},
                                                       {&statements->rollback, sqlite::kRollback}};
  for (const auto& [statement, sql] : wanted) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    if (rc != SQLITE_OK) {
      reason = sqlite::Message(db, rc);
      return nullptr;
    }
  }
  // Lets SQLite wait this long for another connection's lock before it reports busy.
  sqlite3_busy_timeout(db, busy_timeout_ms);
  std::unique_ptr<StoreWriter> writer(new StoreWriter(db, std::move(statements)));
  // Started after construction, so Run sees a complete object; the raw pointer holds because the
  // destructor joins the thread.
  writer->thread_ = std::thread([raw = writer.get()] { raw->Run(); });
  return writer;
}

StoreWriter::StoreWriter(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), statements_(std::move(statements)) {}

// Run empties the queue before it heeds stopping_, so joining waits for the commits already handed
// over. Entries left in carried_ by the last attempt are not tried again.
StoreWriter::~StoreWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void StoreWriter::Commit(StoredEntries entries) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(entries));
  }
  work_.notify_one();
}

std::vector<std::string> StoreWriter::WaitAndListUnstored() {
  std::unique_lock<std::mutex> lock(mutex_);
  WaitIdle(lock);
  std::vector<std::string> keys;
  for (const auto& entry : carried_) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool StoreWriter::Behind() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !carried_.empty();
}

// Empties the list while reading it, so a line is handed out once. The writer thread only collects
// lines and calls no sink itself.
std::vector<std::string> StoreWriter::TakeLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(log_, {});
}

// Holds the mutex during the action, so the thread can't begin a write on the connection. The
// action must not call back into the writer, which would lock the same mutex again.
void StoreWriter::RunIdle(const std::function<void(sqlite3*)>& action) {
  std::unique_lock<std::mutex> lock(mutex_);
  WaitIdle(lock);
  action(db_);
}

void StoreWriter::WaitIdle(std::unique_lock<std::mutex>& lock) {
  // Both conditions are needed: Run takes a list off the queue before writing it, so an empty
  // queue can still mean a commit under way.
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void StoreWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Woken with nothing queued, so stopping_ must be set.
    if (queue_.empty()) return;
    StoredEntries entries = std::move(queue_.front());
    queue_.pop_front();
    if (!carried_.empty()) {
      // The last attempt failed: one attempt now stores everything waiting, in order.
      StoredEntries all = std::move(carried_);
      FoldInto(all, std::move(entries));
      for (StoredEntries& waiting : queue_) FoldInto(all, std::move(waiting));
      queue_.clear();
      entries = std::move(all);
    }
    // Marks the connection as in use while the mutex is released; Commit can go on queueing during
    // a slow write.
    writing_ = true;
    lock.unlock();
    std::string failure;
    const bool written = Write(entries, failure);
    lock.lock();
    writing_ = false;
    if (written) {
      carried_.clear();
    } else {
      // The whole list is kept, since a failed transaction stored none of it.
      carried_ = std::move(entries);
      log_.push_back("settings: a save was not written (" + failure +
                     "); the previous save stays whole and the next one will try again");
    }
    // Signalled after a failure too: idle means nothing is queued or running, not that everything
    // was stored.
    if (queue_.empty()) idle_.notify_all();
  }
}

bool StoreWriter::Write(const StoredEntries& entries, std::string& failure) {
  auto step = [this, &failure](sqlite3_stmt* statement, const char* doing) {
    const int rc = sqlite3_step(statement);
    // Resetting readies the statement for its next use, and clearing drops the pointers into the
    // entries.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    failure = std::string(doing) + ": " + sqlite::Message(db_, rc);
    return false;
  };
  // A text that cannot be made refuses the whole commit before it touches the file.
  for (const auto& [key, value] : entries) {
    const auto* bytes = std::get_if<StoredBytes>(&value);
    if (bytes != nullptr && bytes->Get() == nullptr) {
      failure = "the text of key '" + key + "' could not be made: " + bytes->later->failure();
      return false;
    }
  }
  // BEGIN IMMEDIATE takes the write lock at once, so another writer's lock shows up here, before
  // any row is written.
  if (!step(statements_->begin.get(), "cannot begin")) return false;
  bool written = true;
  for (const auto& [key, value] : entries) {
    Bind(statements_->upsert.get(), key, value);
    if (!step(statements_->upsert.get(), ("cannot write key '" + key + "'").c_str())) {
      written = false;
      break;
    }
  }
  if (written && step(statements_->commit.get(), "cannot commit")) return true;
  // SQLite ends the transaction by itself after some errors, such as a full disk; a rollback is
  // due only while one is still open.
  if (sqlite3_get_autocommit(db_) == 0) {
    // A failing rollback would overwrite the message, and the first error is the one that explains
    // the lost save.
    const std::string first = failure;
    step(statements_->rollback.get(), "cannot roll back");
    failure = first;
  }
  return false;
}

}  // namespace engine
