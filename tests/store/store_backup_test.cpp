/*
 * Checks how a settings file is copied aside under a name built from the file name and a given
 * moment. Each test puts known bytes or a small database in a temporary folder, calls
 * BackupDamagedStore with the same fixed moment, and compares the copy and the original with what
 * was written. One test also opens the copy as a database to prove that its data can be read.
 */
#include "platform/store/store_backup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/store/sqlite_store.h"
#include "sqlite_test_support.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using store_test::ReadBytes;
using store_test::WriteBytes;

class StoreBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected names hold a clock time, so the zone is pinned to keep them the same on every
    // machine; tzset makes the C library take up the change.
    setenv("TZ", "UTC", 1);
    tzset();
  }

  fs::path File() const { return folder_.path() / "settings.db"; }

  // 2024-01-02 03:04:05 UTC
  static std::chrono::system_clock::time_point Moment() {
    return std::chrono::system_clock::from_time_t(1704164645);
  }

  store_test::TempFolder folder_;
};

TEST_F(StoreBackupTest, TheCopyIsNamedByDateAndTime) {
  WriteBytes(File(), "not a database");
  engine::StoreBackupResult backup = engine::BackupDamagedStore(File(), Moment());
  ASSERT_TRUE(backup.ok) << backup.reason;
  EXPECT_EQ(backup.backup_path, folder_.path() / "settings.db.broken-20240102-030405");
  EXPECT_EQ(ReadBytes(backup.backup_path), "not a database");
  EXPECT_EQ(ReadBytes(File()), "not a database");
}

TEST_F(StoreBackupTest, ASecondBackupInTheSameSecondTakesTheNextName) {
  WriteBytes(File(), "first");
  engine::StoreBackupResult first = engine::BackupDamagedStore(File(), Moment());
  // Different bytes under the same moment show both that the name moves on to "-2" and which copy
  // holds which content.
  WriteBytes(File(), "second");
  engine::StoreBackupResult second = engine::BackupDamagedStore(File(), Moment());
  ASSERT_TRUE(first.ok && second.ok) << first.reason << second.reason;
  EXPECT_EQ(second.backup_path, folder_.path() / "settings.db.broken-20240102-030405-2");
  EXPECT_EQ(ReadBytes(first.backup_path), "first") << "an earlier backup is never overwritten";
  EXPECT_EQ(ReadBytes(second.backup_path), "second");
}

// Committed data that still sits only in the write-ahead log must travel with the copy.
TEST_F(StoreBackupTest, CompanionFilesAreCopiedSoTheCopyHoldsEveryCommit) {
  {
    store_test::RawDatabase raw(File());
    raw.Exec("PRAGMA journal_mode = WAL");
    raw.Exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value ANY) STRICT");
    raw.Exec("INSERT INTO settings VALUES ('mob_index', 5)");
    // Has to come before the closing brace: the last connection to close would otherwise move the
    // log into the database and delete it.
    raw.KeepLogOnClose();
  }
  const fs::path wal = fs::path(File().string() + "-wal");
  // Guards the setup, since an empty log would let the comparisons below pass without proving
  // anything.
  ASSERT_GT(fs::file_size(wal), 0u);
  const std::string wal_before = ReadBytes(wal);

  engine::StoreBackupResult backup = engine::BackupDamagedStore(File(), Moment());
  ASSERT_TRUE(backup.ok) << backup.reason;
  EXPECT_EQ(ReadBytes(backup.backup_path.string() + "-wal"), wal_before);
  EXPECT_TRUE(fs::exists(backup.backup_path.string() + "-shm"));
  EXPECT_EQ(ReadBytes(wal), wal_before);

  // Opened only after the byte comparisons, because SQLite may fold the copied log into the
  // database when this connection closes.
  store_test::RawDatabase copy(backup.backup_path);
  EXPECT_EQ(copy.Integer("SELECT value FROM settings WHERE key = 'mob_index'"), 5);
}

TEST_F(StoreBackupTest, NothingToBackUpIsAnError) {
  engine::StoreBackupResult backup = engine::BackupDamagedStore(File(), Moment());
  EXPECT_FALSE(backup.ok);
  EXPECT_NE(backup.reason.find("settings.db"), std::string::npos);
  // A failed backup must not leave an empty copy or create the missing source.
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

}  // namespace
