// The database store itself: what it writes to the file, what survives reopening, and how it
// refuses files it must not touch.
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/store/store_backup.h"
#include "platform/store/store_transaction.h"
#include "save_pattern.h"
#include "sqlite_test_support.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;
using engine::StoreOpenStatus;
using store_test::RawDatabase;
using store_test::ReadBytes;
using store_test::WriteBytes;

// Each test gets its own folder, and File() is the same path throughout the test, so opening again
// finds what an earlier store left. A store from OpenStore logs into the fixture and so must be
// gone before the fixture is; a local of the test body is.
class SqliteStoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder_.path() / "settings.db"; }

  // EXPECT rather than ASSERT, since ASSERT leaves with a bare return and cannot stand in a
  // function that returns a store.
  std::unique_ptr<SqliteStore> OpenStore() {
    engine::StoreOpenResult opened =
        SqliteStore::Open(File(), [this](std::string_view line) { log_.emplace_back(line); });
    EXPECT_EQ(opened.status, StoreOpenStatus::kOpened) << opened.reason;
    return std::move(opened.store);
  }

  void MakeSavedStore();

  store_test::TempFolder folder_;
  // Filled by stores from OpenStore, across every reopening in the test; those opened straight
  // through SqliteStore::Open add nothing here.
  std::vector<std::string> log_;
};

// A sound store holding save number 7, closed, so everything is in the main file.
void MakeSavedStoreAt(const fs::path& file) {
  // The store is closed when this result goes out of scope, so the caller gets a file that no
  // connection of this function holds open.
  engine::StoreOpenResult opened = SqliteStore::Open(file);
  ASSERT_EQ(opened.status, StoreOpenStatus::kOpened) << opened.reason;
  ASSERT_TRUE(store_test::WriteSave(*opened.store, 7));
}

void SqliteStoreTest::MakeSavedStore() { MakeSavedStoreAt(File()); }

TEST_F(SqliteStoreTest, ANewFileIsTaggedStrictAndWriteAheadLogged) {
  engine::StoreOpenResult opened = SqliteStore::Open(File());
  ASSERT_EQ(opened.status, StoreOpenStatus::kOpened) << opened.reason;
  EXPECT_TRUE(opened.created);
  opened.store->SetInt("i", 3);
  opened.store->SetFloat("f", 3.0f);
  opened.store->SetString("t", "3");
  // Commits are handed over rather than waited for, so an empty answer here is what tells that the
  // three values are in the file before another connection looks.
  ASSERT_TRUE(opened.store->UnstoredKeys().empty());

  RawDatabase raw(File());
  EXPECT_EQ(raw.Integer("PRAGMA application_id"), SqliteStore::kApplicationId);
  EXPECT_EQ(raw.Integer("PRAGMA user_version"), SqliteStore::kSchemaVersion);
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  EXPECT_NE(raw.Text("SELECT sql FROM sqlite_schema WHERE name = 'settings'").find("STRICT"),
            std::string::npos);
  // Ordered by key the rows are f, i, t. Under numeric affinity 3.0 and "3" would both turn into
  // the integer 3, so the three types show that each value is kept as it was set.
  EXPECT_EQ(raw.Text("SELECT group_concat(typeof(value), ',') FROM "
                     "(SELECT value FROM settings ORDER BY key)"),
            "real,integer,text");
}

TEST_F(SqliteStoreTest, AnEmptyFileOpensAsANewStore) {
  WriteBytes(File(), "");
  engine::StoreOpenResult opened = SqliteStore::Open(File());
  ASSERT_EQ(opened.status, StoreOpenStatus::kOpened) << opened.reason;
  // A file of zero bytes is a valid empty database to SQLite, so it counts as created, just like a
  // file that was not there.
  EXPECT_TRUE(opened.created);
  opened.store->SetString("nickname", "도토리");
  EXPECT_EQ(opened.store->GetString("nickname", ""), "도토리");
}

TEST_F(SqliteStoreTest, ValuesAndTypesSurviveReopening) {
  {
    auto store = OpenStore();
    store->SetInt("mob_index", 3);
    store->SetFloat("bgm_sound", 0.3f);
    // The quote and the SQL after it would break or change a statement built by pasting the text
    // in.
    store->SetString("nickname", "닉네임07'; DROP TABLE x;--");
  }
  engine::StoreOpenResult reopened = SqliteStore::Open(File());
  ASSERT_EQ(reopened.status, StoreOpenStatus::kOpened) << reopened.reason;
  EXPECT_FALSE(reopened.created);
  EXPECT_EQ(reopened.store->GetInt("mob_index", 0), 3);
  EXPECT_EQ(reopened.store->GetFloat("bgm_sound", 0.0f), 0.3f);
  EXPECT_EQ(reopened.store->GetString("nickname", ""), "닉네임07'; DROP TABLE x;--");
  // No conversion between kinds: mob_index holds the integer 3, and asking for a float answers the
  // default.
  EXPECT_EQ(reopened.store->GetFloat("mob_index", -1.0f), -1.0f);
}

TEST_F(SqliteStoreTest, AWholeSaveSurvivesReopening) {
  MakeSavedStore();
  auto store = OpenStore();
  const store_test::SaveCheck check = store_test::ReadSave(*store);
  EXPECT_TRUE(check.whole) << check.problem;
  EXPECT_EQ(check.sequence, 7);
}

// Until the batch commits nothing of it reaches the file: another reader, or the next start
// after a crash, sees the previous save.
TEST_F(SqliteStoreTest, AnOpenBatchIsInvisibleFromOutsideAndLostWhenDropped) {
  MakeSavedStore();
  {
    auto store = OpenStore();
    store->BeginBatch();
    // Sets an integer under the float and text keys as well, so a batch that leaked out would fail
    // ReadSave by kind and not just by number.
    for (const auto& scalar : store_test::kScalarKeys) store->SetInt(scalar.key, 8);
    store->SetString("player_data", "half a save");
    // Opened while the batch is still pending, so it reads what any other program would see at
    // that moment.
    RawDatabase outside(File());
    EXPECT_EQ(outside.Integer("SELECT value FROM settings WHERE key = 'mob_level'"), 7);
  }
  auto store = OpenStore();
  const store_test::SaveCheck check = store_test::ReadSave(*store);
  EXPECT_TRUE(check.whole) << check.problem;
  EXPECT_EQ(check.sequence, 7);
  // Opening a sound file logs nothing, neither the first time nor the second, so the one line
  // belongs to the dropped batch.
  EXPECT_EQ(log_.size(), 1u) << "dropping an unfinished batch is logged";
}

TEST_F(SqliteStoreTest, ACommittedBatchIsVisibleFromOutside) {
  auto store = OpenStore();
  ASSERT_TRUE(store_test::WriteSave(*store, 12));
  ASSERT_TRUE(store->UnstoredKeys().empty());
  RawDatabase outside(File());
  EXPECT_EQ(outside.Integer("SELECT value FROM settings WHERE key = 'rebirth_count'"), 12);
  // 26 scalars and 4 records, one row for each key.
  EXPECT_EQ(outside.Integer("SELECT count(*) FROM settings"), 30);
}

// A commit that fails halfway must not leave half a save in the file: the writer rolls the
// whole batch back, and the next save works again.
TEST_F(SqliteStoreTest, AFailedCommitLeavesThePreviousSaveWhole) {
  MakeSavedStore();
  auto store = OpenStore();
  {
    // Another connection holding the write lock makes the batch unable to begin.
    RawDatabase other(File());
    // IMMEDIATE takes the write lock at once instead of at the first write.
    other.Exec("BEGIN IMMEDIATE");
    other.Exec("UPDATE settings SET value = 99 WHERE key = 'mob_index'");
    // True although nothing can be written: the commit is handed over, and its outcome shows in
    // UnstoredKeys, here with all 30 keys of the save.
    ASSERT_TRUE(store_test::WriteSave(*store, 8));
    EXPECT_EQ(store->UnstoredKeys().size(), 30u);
    // Must come after UnstoredKeys has answered, so that the commit has met the lock; the 99
    // written above goes away with the rollback.
    other.Exec("ROLLBACK");
  }
  // The failed write does not leave the batch open, or the save below would join it instead of
  // starting its own.
  EXPECT_FALSE(store->InBatch());
  {
    engine::StoreOpenResult look = SqliteStore::OpenReadOnly(File());
    ASSERT_EQ(look.status, StoreOpenStatus::kOpened) << look.reason;
    const store_test::SaveCheck check = store_test::ReadSave(*look.store);
    EXPECT_TRUE(check.whole) << check.problem;
    EXPECT_EQ(check.sequence, 7);
  }
  EXPECT_FALSE(log_.empty());
  EXPECT_TRUE(store_test::WriteSave(*store, 9)) << "the next save works again";
  EXPECT_TRUE(store->UnstoredKeys().empty());
  engine::StoreOpenResult look = SqliteStore::OpenReadOnly(File());
  ASSERT_EQ(look.status, StoreOpenStatus::kOpened) << look.reason;
  EXPECT_EQ(store_test::ReadSave(*look.store).sequence, 9);
}

// The text comes from a callback that fills its first argument and returns true; the string is
// captured by value, so it outlives the caller's argument.
std::shared_ptr<engine::LaterText> TextMadeAs(std::string text) {
  return std::make_shared<engine::LaterText>([text](std::string& out, std::string&) {
    out = text;
    return true;
  });
}

// The failing counterpart: it returns false and leaves the cause in the second argument, which the
// store is expected to pass on to its log.
std::shared_ptr<engine::LaterText> TextThatCannotBeMade() {
  return std::make_shared<engine::LaterText>([](std::string&, std::string& failure) {
    failure = "no such record";
    return false;
  });
}

TEST_F(SqliteStoreTest, ALaterTextIsStoredAsMadeAndReadBackBeforeAndAfterReopening) {
  {
    auto store = OpenStore();
    store->BeginBatch();
    store->SetInt("mob_index", 3);
    ASSERT_TRUE(store->SetStringMadeLater("player_data", TextMadeAs("AAEC")));
    // Asked before the commit: within the open batch the key already answers like one set with
    // plain text.
    EXPECT_EQ(store->KindOf("player_data"), engine::StoredKind::kText);
    EXPECT_EQ(store->GetString("player_data", ""), "AAEC");
    ASSERT_TRUE(store->CommitBatch());
    EXPECT_TRUE(store->UnstoredKeys().empty());
  }
  // The first store was closed at the end of the scope above, so this text comes from the file and
  // not from the callback.
  auto store = OpenStore();
  EXPECT_EQ(store->GetString("player_data", ""), "AAEC");
  EXPECT_EQ(store->GetInt("mob_index", 0), 3);
}

// The same as a failed commit: nothing of that save reaches the file, the keys are reported
// unstored, and the next save that writes the text anew stores everything.
TEST_F(SqliteStoreTest, ALaterTextThatCannotBeMadeRefusesItsWholeCommit) {
  MakeSavedStore();
  auto store = OpenStore();
  store->BeginBatch();
  store->SetInt("mob_index", 42);
  ASSERT_TRUE(store->SetStringMadeLater("player_data", TextThatCannotBeMade()));
  // The commit is accepted even though the text cannot be made; the refusal shows in UnstoredKeys,
  // which names mob_index too because the save fails as a whole.
  ASSERT_TRUE(store->CommitBatch());
  EXPECT_EQ(store->UnstoredKeys(), (std::vector<std::string>{"mob_index", "player_data"}));
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.back().find("no such record"), std::string::npos) << log_.back();
  {
    engine::StoreOpenResult look = SqliteStore::OpenReadOnly(File());
    ASSERT_EQ(look.status, StoreOpenStatus::kOpened) << look.reason;
    const store_test::SaveCheck check = store_test::ReadSave(*look.store);
    EXPECT_TRUE(check.whole) << check.problem;
    EXPECT_EQ(check.sequence, 7);
    // ReadSave would already notice a 42 among the sevens; this names the one key that had a good
    // value and still had to stay behind.
    EXPECT_NE(look.store->GetInt("mob_index", 0), 42);
  }
  // This batch does not set mob_index again. The 42 found after reopening is carried over from the
  // refused commit.
  store->BeginBatch();
  ASSERT_TRUE(store->SetStringMadeLater("player_data", TextMadeAs("BBBB")));
  ASSERT_TRUE(store->CommitBatch());
  EXPECT_TRUE(store->UnstoredKeys().empty());
  // Closes the store first, so that the next one has to read everything from the file.
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("mob_index", 0), 42);
  EXPECT_EQ(reopened->GetString("player_data", ""), "BBBB");
}

TEST_F(SqliteStoreTest, TheSameLaterTextSetAgainWritesNothing) {
  auto store = OpenStore();
  const std::shared_ptr<engine::LaterText> text = TextMadeAs("CCCC");
  ASSERT_TRUE(store->SetStringMadeLater("player_data", text));
  // Settles the first write before the file is changed from outside; otherwise CCCC could land
  // after DDDD.
  EXPECT_TRUE(store->UnstoredKeys().empty());
  {
    RawDatabase other(File());
    // A mark that the store knows nothing of: had the second call written the text again, CCCC
    // would be back in the file.
    other.Exec("UPDATE settings SET value = 'DDDD' WHERE key = 'player_data'");
  }
  ASSERT_TRUE(store->SetStringMadeLater("player_data", text));
  EXPECT_TRUE(store->UnstoredKeys().empty());
  // Read through a new opening, since the first store may go on answering with the value it was
  // given.
  engine::StoreOpenResult look = SqliteStore::OpenReadOnly(File());
  ASSERT_EQ(look.status, StoreOpenStatus::kOpened) << look.reason;
  EXPECT_EQ(look.store->GetString("player_data", ""), "DDDD");
}

TEST_F(SqliteStoreTest, AMissingFolderIsUnavailableNotDamaged) {
  engine::StoreOpenResult opened = SqliteStore::Open(folder_.path() / "absent" / "settings.db");
  EXPECT_EQ(opened.status, StoreOpenStatus::kUnavailable);
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_FALSE(opened.reason.empty());
  // There is no file to copy aside, so this status must not lead to a backup.
  EXPECT_FALSE(engine::NeedsBackup(opened.status));
}

// Whatever keeps a commit from reaching the file, the store remembers which keys are behind
// until a later commit writes them again; no commit waits for another program's lock.
struct UnstoredCase {
  const char* name;
  // Makes commits fail from now on; the answer, when destroyed, lets them through again.
  std::function<std::shared_ptr<void>(SqliteStore&, const fs::path&)> block;
};

void PrintTo(const UnstoredCase& cause, std::ostream* out) { *out << cause.name; }

// The fixture is a plain Test, so the parameter comes in through WithParamInterface beside it.
class UnstoredSaveTest : public SqliteStoreTest,
                         public ::testing::WithParamInterface<UnstoredCase> {};

TEST_P(UnstoredSaveTest, FailedKeysStayUnstoredUntilTheNextCommitStoresThem) {
  MakeSavedStore();
  auto store = OpenStore();
  ASSERT_TRUE(store->UnstoredKeys().empty());
  {
    // Lives to the end of this scope and lifts the block there. The transaction is declared after
    // it and so is destroyed first, while the block still holds.
    std::shared_ptr<void> blocked = GetParam().block(*store, File());
    engine::StoreTransaction save(*store);
    // 256 KiB in place of a record of 20 KB: the file has to grow to take it, which is what the
    // page limit of the disk_full case prevents.
    store->SetString("player_data", std::string(256 * 1024, 'x'));
    store->SetInt("mob_level", 8);
    EXPECT_TRUE(save.Commit()) << "the commit is handed over, not waited for";
    // player_data was set first but is listed second: the keys come in alphabetical order.
    EXPECT_EQ(store->UnstoredKeys(), (std::vector<std::string>{"mob_level", "player_data"}));
    // Nothing new is set before this call, so false speaks of the commit that failed earlier.
    EXPECT_FALSE(store->Save()) << "the store knows it is behind";
    EXPECT_EQ(store->GetInt("mob_level", 0), 8) << "the game goes on with its own values";
  }
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.back().find("a save was not written"), std::string::npos) << log_.back();
  {
    engine::StoreOpenResult look = SqliteStore::OpenReadOnly(File());
    ASSERT_EQ(look.status, StoreOpenStatus::kOpened) << look.reason;
    const store_test::SaveCheck check = store_test::ReadSave(*look.store);
    EXPECT_TRUE(check.whole) << check.problem;
    EXPECT_EQ(check.sequence, 7) << "the file keeps the previous save whole";
  }

  // The next commit, whatever it writes itself, carries the failed one's keys with it.
  engine::StoreTransaction next(*store);
  // Neither mob_level nor player_data is set again, so finding them in the file below proves that
  // they were carried over.
  store->SetInt("rebirth_count", 3);
  ASSERT_TRUE(next.Commit());
  EXPECT_TRUE(store->UnstoredKeys().empty());
  EXPECT_TRUE(store->Save());
  // Reads the file through a separate connection, because the store would answer 8 from its own
  // values even if nothing had been written.
  RawDatabase outside(File());
  EXPECT_EQ(outside.Integer("SELECT value FROM settings WHERE key = 'mob_level'"), 8);
  EXPECT_EQ(outside.Integer("SELECT length(value) FROM settings WHERE key = 'player_data'"), 256 * 1024);
  EXPECT_EQ(outside.Integer("SELECT value FROM settings WHERE key = 'rebirth_count'"), 3);
}

const UnstoredCase kUnstoredCases[] = {
    {"write_locked_by_another_program",
     [](SqliteStore&, const fs::path& file) -> std::shared_ptr<void> {
       auto other = std::make_shared<RawDatabase>(file);
       other->Exec("BEGIN EXCLUSIVE");
       // The pointer is just a token. The deleter holds the connection, rolls back when the token
       // is dropped, and lets the connection close after that.
       return std::shared_ptr<void>(other.get(), [other](void*) { other->Exec("ROLLBACK"); });
     }},
    {"disk_full",
     [](SqliteStore& store, const fs::path& file) -> std::shared_ptr<void> {
       // The limit is the number of pages the file already has, so it cannot grow. The connection
       // that asks for the count closes at the end of the statement.
       store.LimitPagesForTesting(RawDatabase(file).Integer("PRAGMA page_count"));
       SqliteStore* limited = &store;
       // Borrows the store and raises the limit again on release, so the token must go before the
       // store does.
       return std::shared_ptr<void>(limited, [](SqliteStore* s) { s->LimitPagesForTesting(1 << 30); });
     }},
};

// A gtest parameter name may hold just letters, digits and underscores and must be unique in its
// suite, which binds the names in the table.
INSTANTIATE_TEST_SUITE_P(Causes, UnstoredSaveTest, ::testing::ValuesIn(kUnstoredCases),
                         [](const auto& cause) { return std::string(cause.param.name); });

// SQLite would open a device or a folder and then make its journal beside it.
TEST_F(SqliteStoreTest, ASettingsFileThatIsNotARegularFileIsRefusedUntouched) {
  // A journal left there by some other program must not fail this test, so its absence is checked
  // further down only if it was absent at the start.
  const bool device_journal_before = fs::exists("/dev/null-journal");
  fs::create_directory_symlink("/dev/null", File());
  engine::StoreOpenResult device = SqliteStore::Open(File());
  EXPECT_EQ(device.status, StoreOpenStatus::kUnavailable);
  EXPECT_NE(device.reason.find("is not a regular file"), std::string::npos) << device.reason;
  EXPECT_FALSE(engine::NeedsBackup(device.status));
  if (!device_journal_before) {
    EXPECT_FALSE(fs::exists("/dev/null-journal"));
  }
  // Removes the link, not the device it points to.
  fs::remove(File());

  fs::create_directory(File());
  EXPECT_EQ(SqliteStore::Open(File()).status, StoreOpenStatus::kUnavailable);
  fs::remove(File());

  // Opening a FIFO for reading waits until someone writes to it, so the kind of file has to be
  // found out before any such open, or the test hangs here.
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  EXPECT_EQ(SqliteStore::Open(File()).status, StoreOpenStatus::kUnavailable);
  // The folder has seen all three attempts by now, so a journal or log left by one of them would
  // appear as a second name.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"settings.db"}) << "nothing was made beside it";
}

// make gets a path where nothing exists yet and must leave a file with content there, since the
// test refuses an empty one.
struct DamagedCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  StoreOpenStatus expected;
};

// mt19937 gives the same numbers for a seed on every platform, so a damaged file is the same in
// each run.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// Reads the whole file, changes it in memory and writes it back. The size stays the same as long
// as the range lies within the file; an offset past its end makes replace throw.
void OverwriteAt(const fs::path& file, std::size_t offset, const std::string& bytes) {
  std::string content = ReadBytes(file);
  content.replace(offset, bytes.size(), bytes);
  WriteBytes(file, content);
}

class DamagedStoreTest : public SqliteStoreTest,
                         public ::testing::WithParamInterface<DamagedCase> {};

// Each damaged shape is named with a reason, left exactly as it was, and can be copied aside.
TEST_P(DamagedStoreTest, IsReportedKeptAndBackedUp) {
  const DamagedCase& damaged = GetParam();
  damaged.make(File());
  // Kept as the measure for the rest of the test: the opening, the backup and the second opening
  // are each compared with these bytes.
  const std::string before = ReadBytes(File());
  ASSERT_FALSE(before.empty());

  engine::StoreOpenResult opened = SqliteStore::Open(File());
  EXPECT_EQ(opened.status, damaged.expected)
      << engine::StoreOpenStatusName(opened.status) << ": " << opened.reason;
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_NE(opened.reason.find(File().string()), std::string::npos) << opened.reason;
  // Holds for each status in the table, unlike kUnavailable, where nothing is to be copied.
  EXPECT_TRUE(engine::NeedsBackup(opened.status));
  EXPECT_EQ(ReadBytes(File()), before) << "opening changed the file";

  engine::StoreBackupResult backup = engine::BackupDamagedStore(File());
  ASSERT_TRUE(backup.ok) << backup.reason;
  EXPECT_EQ(ReadBytes(backup.backup_path), before);
  EXPECT_EQ(ReadBytes(File()), before) << "the backup changed the original";

  // Opening again answers the same: the file is kept, not replaced by a new store.
  EXPECT_EQ(SqliteStore::Open(File()).status, damaged.expected);
  EXPECT_EQ(ReadBytes(File()), before);
}

const DamagedCase kDamagedCases[] = {
    {"random_bytes", [](const fs::path& file) { WriteBytes(file, RandomBytes(8192, 1)); },
     StoreOpenStatus::kNotADatabase},
    {"short_text_file", [](const fs::path& file) { WriteBytes(file, "mob_index=3\n"); },
     StoreOpenStatus::kNotADatabase},
    {"header_overwritten",
     [](const fs::path& file) {
       MakeSavedStoreAt(file);
       // The first 100 bytes are SQLite's file header, so the file no longer says what it is
       // although the pages behind it are untouched.
       OverwriteAt(file, 0, RandomBytes(100, 2));
     },
     StoreOpenStatus::kNotADatabase},
    {"truncated",
     [](const fs::path& file) {
       MakeSavedStoreAt(file);
       // The header survives and still tells of more pages than the file now has, hence kCorrupt
       // and not kNotADatabase.
       fs::resize_file(file, fs::file_size(file) / 2);
     },
     StoreOpenStatus::kCorrupt},
    {"page_overwritten",
     [](const fs::path& file) {
       MakeSavedStoreAt(file);
       // With pages of 4096 bytes this is exactly the second one. The first, with the header,
       // stays good, so the damage shows only when the opening looks further than that.
       OverwriteAt(file, 4096, RandomBytes(4096, 3));
     },
     StoreOpenStatus::kCorrupt},
    {"settings_table_missing",
     [](const fs::path& file) {
       MakeSavedStoreAt(file);
       // The store's tag stays in the header, so the file is still taken for its own, but damaged.
       RawDatabase(file).Exec("DROP TABLE settings");
     },
     StoreOpenStatus::kCorrupt},
    {"foreign_application_id",
     [](const fs::path& file) {
       RawDatabase raw(file);
       // The table below has the name the store uses, so the id is what has to give the file away
       // as another program's.
       raw.Exec("PRAGMA application_id = 305419896");
       raw.Exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value ANY) STRICT");
     },
     StoreOpenStatus::kForeign},
    {"untagged_database_of_another_program",
     [](const fs::path& file) { RawDatabase(file).Exec("CREATE TABLE notes (body TEXT)"); },
     StoreOpenStatus::kForeign},
    {"newer_format",
     [](const fs::path& file) {
       MakeSavedStoreAt(file);
       // One above the version the store writes. The contents are sound, but a newer format must
       // be refused instead of being read as the old one.
       RawDatabase(file).Exec("PRAGMA user_version = 2");
     },
     StoreOpenStatus::kNewerVersion},
};

INSTANTIATE_TEST_SUITE_P(Shapes, DamagedStoreTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
