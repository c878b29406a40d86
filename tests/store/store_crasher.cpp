// Holds the data folder as the game does, then saves over and over until it is killed. Writes 4-byte numbers to the file descriptor it is
// given: -1 once the store is open, then the number of each save right after its commit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>

#include "platform/store/data_folder_lock.h"
#include "platform/store/sqlite_store.h"
#include "save_pattern.h"

namespace {

constexpr std::int32_t kReady = -1;

bool Report(int fd, std::int32_t number) {
  return write(fd, &number, sizeof number) == static_cast<ssize_t>(sizeof number);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_crasher DATABASE REPORT_FD\n");
    return 2;
  }
  const int report_fd = std::atoi(argv[2]);
  const std::filesystem::path database(argv[1]);
  const engine::DataFolderLockResult held = engine::DataFolderLock::Acquire(database.parent_path());
  if (held.status != engine::DataFolderLockStatus::kHeld) {
    std::fprintf(stderr, "store_crasher: %s\n", held.reason.c_str());
    return 8;
  }
  engine::StoreOpenResult opened = engine::SqliteStore::Open(database);
  if (opened.status != engine::StoreOpenStatus::kOpened) {
    std::fprintf(stderr, "store_crasher: %s\n", opened.reason.c_str());
    return 3;
  }
  const store_test::SaveCheck check = store_test::ReadSave(*opened.store);
  if (!check.whole) {
    std::fprintf(stderr, "store_crasher: found a broken save: %s\n", check.problem.c_str());
    return 4;
  }
  if (!Report(report_fd, kReady)) return 5;
  for (std::int32_t sequence = check.sequence + 1;
       sequence < std::numeric_limits<std::int32_t>::max(); ++sequence) {
    // Reported only once the writer thread has the commit in the file.
    if (!store_test::WriteSave(*opened.store, sequence) || !opened.store->UnstoredKeys().empty()) {
      std::fprintf(stderr, "store_crasher: save %d did not commit\n", sequence);
      return 6;
    }
    // A failed report means the test is gone; stop rather than save forever.
    if (!Report(report_fd, sequence)) return 7;
  }
  return 0;
}
