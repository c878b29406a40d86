// Looking at a save without touching it: the read-only opening reads what a crash, a full disk
// or an empty file left behind, also from a folder it may not write, and leaves every byte of
// the folder as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <map>
#include <string>

#include "platform/store/sqlite_store.h"
#include "save_pattern.h"
#include "sqlite_test_support.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;
using engine::StoreOpenStatus;
using store_test::RawDatabase;

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> bytes;
  for (const auto& entry : fs::directory_iterator(folder)) {
    bytes[entry.path().filename()] = store_test::ReadBytes(entry.path());
  }
  return bytes;
}

// What a read-only look answers: the save's sequence, -1 for an empty store, -2 when it failed.
int ReadSequence(const fs::path& file) {
  engine::StoreOpenResult opened = SqliteStore::OpenReadOnly(file);
  if (opened.status != StoreOpenStatus::kOpened) return -2;
  const store_test::SaveCheck check = store_test::ReadSave(*opened.store);
  if (!check.whole) return -2;
  return check.sequence == 0 ? -1 : check.sequence;
}

// The same look from a process that may not write the folder, as on read-only media. Root may
// write anywhere, so the look runs as nobody then.
int ReadSequenceWithoutWriteAccess(const fs::path& folder) {
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  int answer[2];
  if (pipe(answer) != 0) return -3;
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
    const int sequence = ReadSequence(folder / "settings.db");
    _exit(write(answer[1], &sequence, sizeof sequence) == sizeof sequence ? 0 : 1);
  }
  close(answer[1]);
  int sequence = -3;
  if (read(answer[0], &sequence, sizeof sequence) != sizeof sequence) sequence = -3;
  close(answer[0]);
  waitpid(child, nullptr, 0);
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  return sequence;
}

struct LeftBehind {
  const char* name;
  std::function<void(const fs::path&)> make;
  int sequence;  // what a look must read
};

void PrintTo(const LeftBehind& left, std::ostream* out) { *out << left.name; }

void SaveAndClose(const fs::path& file, std::int32_t sequence) {
  engine::StoreOpenResult opened = SqliteStore::Open(file);
  ASSERT_EQ(opened.status, StoreOpenStatus::kOpened) << opened.reason;
  ASSERT_TRUE(store_test::WriteSave(*opened.store, sequence));
}

// Save 7 in the main file, save 8 only in the log and its index, as a killed game leaves them.
void LeaveSaveInLog(const fs::path& file) {
  SaveAndClose(file, 7);
  RawDatabase last_to_close(file);
  last_to_close.KeepLogOnClose();
  ASSERT_EQ(last_to_close.Integer("SELECT count(*) FROM settings"), 30);
  SaveAndClose(file, 8);
  ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
}

const LeftBehind kLeftBehind[] = {
    {"closed_save", [](const fs::path& file) { SaveAndClose(file, 7); }, 7},
    {"empty_file", [](const fs::path& file) { store_test::WriteBytes(file, ""); }, -1},
    {"killed_with_its_log_not_checkpointed", [](const fs::path& file) { LeaveSaveInLog(file); }, 8},
    {"full_disk_leftovers",
     [](const fs::path& file) {
       SaveAndClose(file, 7);
       store_test::WriteBytes(file.string() + "-wal", "");
       store_test::WriteBytes(file.string() + "-shm", "abc");
     },
     7},
    {"log_with_content_and_a_broken_index",
     [](const fs::path& file) {
       LeaveSaveInLog(file);
       store_test::WriteBytes(file.string() + "-shm", "abc");
     },
     8},
};

class ReadOnlyOpenTest : public ::testing::TestWithParam<LeftBehind> {};

TEST_P(ReadOnlyOpenTest, ReadsWithoutWritingAnything) {
  store_test::TempFolder folder;
  const fs::path file = folder.path() / "settings.db";
  GetParam().make(file);
  const auto before = FolderBytes(folder.path());

  EXPECT_EQ(ReadSequence(file), GetParam().sequence);
  EXPECT_EQ(FolderBytes(folder.path()), before) << "the look changed the folder";
  EXPECT_EQ(ReadSequenceWithoutWriteAccess(folder.path()), GetParam().sequence);
  EXPECT_EQ(FolderBytes(folder.path()), before) << "the look changed the folder";
}

INSTANTIATE_TEST_SUITE_P(Leftovers, ReadOnlyOpenTest, ::testing::ValuesIn(kLeftBehind),
                         [](const auto& left) { return std::string(left.param.name); });

// A look while the game saves sees one whole save every time, never a mixture or damage.
TEST(ReadOnlyLookTest, WhileTheGameSavesEveryLookSeesOneWholeSave) {
  store_test::TempFolder folder;
  const fs::path file = folder.path() / "settings.db";
  SaveAndClose(file, 1);
  std::atomic<bool> done{false};
  std::thread game([&file, &done] {
    engine::StoreOpenResult opened = SqliteStore::Open(file);
    for (std::int32_t sequence = 2; opened.store && sequence < 150; ++sequence) {
      store_test::WriteSave(*opened.store, sequence);
      opened.store->UnstoredKeys();
    }
    done = true;
  });
  int looks = 0;
  int broken = 0;
  std::int32_t last_seen = 0;
  while (!done) {
    engine::StoreOpenResult look = SqliteStore::OpenReadOnly(file);
    const store_test::SaveCheck check = look.store ? store_test::ReadSave(*look.store) : store_test::SaveCheck{};
    if (!check.whole || check.sequence < last_seen) ++broken;
    last_seen = std::max(last_seen, check.sequence);
    ++looks;
  }
  game.join();
  EXPECT_EQ(broken, 0) << "of " << looks << " looks";
  EXPECT_GT(looks, 0);
}

}  // namespace
