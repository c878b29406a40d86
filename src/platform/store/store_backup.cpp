/*
 * Copies a database file and its companions to fresh names in the same folder, through POSIX
 * descriptors. BackupDamagedStore first finds a free name for the main copy, then derives the
 * companion names from it, and flushes the folder last. CopyFresh creates a target and CopyInto
 * fills and flushes it; their outcome decides whether to go on, try another name or give up. A
 * failure part way removes the copies made so far, so the result is a full set or none.
 */
#include "platform/store/store_backup.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine {
namespace {

// Appended to the whole file name, as SQLite does, so a copied log sits where SQLite looks for it
// when the backup is opened.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMaxNameTries = 100;

std::string ErrnoText() { return std::strerror(errno); }

std::string Stamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Closes its descriptor on every way out of a scope. It can't be copied, since two owners would
// close the same number twice; a negative value from a failed open is held but not closed.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

enum class CopyOutcome { kCopied, kTargetExists, kFailed };

// Copies source to a target that must not exist yet, and flushes it.
bool CopyInto(int in, int out, const std::filesystem::path& source,
              const std::filesystem::path& target, std::string& reason) {
  // Moves the data in pieces of up to 64 KiB, so memory use doesn't grow with the database.
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the read before any data arrived; nothing is lost by asking again.
      if (errno == EINTR) continue;
      reason = "cannot read '" + source.string() + "': " + ErrnoText();
      return false;
    }
    std::size_t written = 0;
    // write may take fewer bytes than offered: if 65536 were read and 40000 written, the next
    // round offers the remaining 25536.
    while (written < static_cast<std::size_t>(got)) {
      const ssize_t put =
          write(out, buffer.data() + written, static_cast<std::size_t>(got) - written);
      if (put < 0) {
        if (errno == EINTR) continue;
        reason = "cannot write '" + target.string() + "': " + ErrnoText();
        return false;
      }
      written += static_cast<std::size_t>(put);
    }
  }
  // Until this succeeds the data may exist only in the system's cache, so a failed flush counts as
  // a failed copy.
  if (fsync(out) != 0) {
    reason = "cannot flush '" + target.string() + "': " + ErrnoText();
    return false;
  }
  return true;
}

// A failed copy removes its own partial target and nothing else.
CopyOutcome CopyFresh(const std::filesystem::path& source, const std::filesystem::path& target,
                      std::string& reason) {
  FileDescriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) {
    reason = "cannot read '" + source.string() + "': " + ErrnoText();
    return CopyOutcome::kFailed;
  }
  // The inner block closes the target before a partial copy is removed.
  bool copied = false;
  {
    // O_EXCL makes the check for an existing file and the creation one step, so a file that
    // appears in between is not overwritten.
    FileDescriptor out(open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0) {
      // Returns before the removal below, which must not touch a file this call didn't create.
      if (errno == EEXIST) return CopyOutcome::kTargetExists;
      reason = "cannot create '" + target.string() + "': " + ErrnoText();
      return CopyOutcome::kFailed;
    }
    copied = CopyInto(in.get(), out.get(), source, target, reason);
  }
  if (copied) return CopyOutcome::kCopied;
  std::error_code ignored;
  std::filesystem::remove(target, ignored);
  return CopyOutcome::kFailed;
}

// Makes the new directory entries durable, which flushing the files alone doesn't ensure. This is
// a best effort: the caller learns of no failure.
void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) fsync(fd.get());
}

}  // namespace

StoreBackupResult BackupDamagedStore(const std::filesystem::path& database_file,
                                     std::chrono::system_clock::time_point now) {
  StoreBackupResult result;
  std::error_code error;
  if (!std::filesystem::is_regular_file(database_file, error)) {
    result.reason = "no settings database to back up at '" + database_file.string() + "'";
    return result;
  }

  const std::string base = database_file.string() + ".broken-" + Stamp(now);
  std::filesystem::path backup;
  // Only a taken name leads to another try: the plain base first, then "-2", "-3" and so on up to
  // "-100". Two backups within the same second therefore get different names.
  for (int attempt = 1; attempt <= kMaxNameTries && backup.empty(); ++attempt) {
    const std::filesystem::path candidate =
        attempt == 1 ? base : base + "-" + std::to_string(attempt);
    switch (CopyFresh(database_file, candidate, result.reason)) {
      case CopyOutcome::kCopied:
        backup = candidate;
        break;
      case CopyOutcome::kTargetExists:
        break;
      case CopyOutcome::kFailed:
        return result;
    }
  }
  if (backup.empty()) {
    result.reason = "every backup name beside '" + database_file.string() + "' is taken";
    return result;
  }

  // Holds just the files created here, so the cleanup below can't delete anything older.
  std::vector<std::filesystem::path> made = {backup};
  for (const char* suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = WithSuffix(database_file, suffix);
    if (!std::filesystem::exists(companion, error)) continue;
    const std::filesystem::path target = WithSuffix(backup, suffix);
    std::string why;
    const CopyOutcome outcome = CopyFresh(companion, target, why);
    if (outcome != CopyOutcome::kCopied) {
      if (outcome == CopyOutcome::kTargetExists) why = "'" + target.string() + "' is in the way";
      // Only our own copies are removed; a partial backup would mislead whoever restores it.
      for (const std::filesystem::path& file : made) std::filesystem::remove(file, error);
      result.reason = why;
      return result;
    }
    made.push_back(target);
  }
  // A bare relative name such as "settings.db" has an empty parent path, which stands for the
  // current folder.
  SyncFolder(backup.parent_path().empty() ? std::filesystem::path(".") : backup.parent_path());
  result.ok = true;
  result.backup_path = backup;
  return result;
}

}  // namespace engine
