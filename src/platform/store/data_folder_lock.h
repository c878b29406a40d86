#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class DataFolderLockStatus {
  kHeld,           // this process now holds the folder
  kHeldElsewhere,  // another process holds it
  kFailed,         // the lock file could not be made or locked
};

class DataFolderLock;

struct DataFolderLockResult {
  DataFolderLockStatus status = DataFolderLockStatus::kFailed;
  std::string reason;
  std::unique_ptr<DataFolderLock> lock;  // set only when held
};

// An exclusive hold on a data folder for as long as the object lives, so two instances of the
// game never write one save. The kernel drops the hold when the process ends in any way, so a
// killed game never leaves a stale lock behind.
class DataFolderLock {
 public:
  static constexpr std::string_view kFileName = "dotori.lock";

  // Never waits: answers at once whether another process holds the folder.
  static DataFolderLockResult Acquire(const std::filesystem::path& folder);

  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
