#include "platform/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLockResult DataFolderLock::Acquire(const std::filesystem::path& folder) {
  DataFolderLockResult result;
  const std::filesystem::path file = folder / kFileName;
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    result.reason = "cannot make the lock file '" + file.string() + "': " + std::strerror(errno);
    return result;
  }
  // flock, not fcntl locks: a second open in this same process conflicts too, and SQLite's own
  // fcntl locks on the database stay independent of it.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) {
      result.status = DataFolderLockStatus::kHeldElsewhere;
      result.reason = "already running on " + folder.string();
    } else {
      result.reason = "cannot lock '" + file.string() + "': " + std::strerror(error);
    }
    return result;
  }
  result.status = DataFolderLockStatus::kHeld;
  result.lock.reset(new DataFolderLock(fd));
  return result;
}

DataFolderLock::~DataFolderLock() { close(fd_); }

}  // namespace engine
