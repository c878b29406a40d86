// A save that cannot be read is kept exactly as it is, copied aside, never saved over, and the
// player is told where the copy is.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "persistence/save_files.h"
#include "persistence/serialization.h"
#include "platform/core/log.h"
#include "platform/nrbf/base64.h"
#include "platform/store/sqlite_store.h"
#include <sqlite3.h>
#include "sample_saves.h"
#include "start_up_scene.h"

namespace dotori {
namespace {

using testing::ReadBytes;
using testing::RunFor;

// The two callbacks run at different moments of WriteSave: in_store while the database is still
// open, on_disk once it has been closed. An entry fills the one it needs and leaves the other
// null, which WriteSave skips.
struct Damage {
  const char* name;
  // Changes the stored save, through the store (when it is still a database) or the files.
  std::function<void(engine::SqliteStore& store, const std::filesystem::path& folder)> in_store;
  // Runs after the store is closed, so it may open settings.db through its own connection or
  // replace the file outright.
  std::function<void(const std::filesystem::path& folder)> on_disk;
  const char* logged;  // part of the log line that says what failed
};

// The result is well-formed Base64, unlike the text in the BadBase64 entry, so the failure has to
// come from reading the decoded bytes and not from the decoding.
std::string GarbageBase64() {
  const std::vector<std::uint8_t> bytes = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x42};
  return engine::nrbf::EncodeBase64(bytes);
}

// Writes `value` (an SQL literal of any type) under `key` as another program could, bypassing
// the game's typed writes.
void StoreRaw(const std::filesystem::path& folder, std::string_view key, std::string_view value) {
  // The value goes into the statement unquoted, so the literal itself picks the stored type: '1'
  // is a text, 1.0 a float, x'41ff' a blob. A text must therefore bring its own quotes.
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this function, which is why it returns void; the calling test goes
  // on.
  ASSERT_EQ(sqlite3_open((folder / "settings.db").string().c_str(), &db), SQLITE_OK);
  // The upsert serves both kinds of key: it replaces a row WriteSave has written, such as
  // rebirth_count, and adds one it has not, such as mob_index.
  const std::string sql = "INSERT INTO settings(key, value) VALUES('" + std::string(key) + "', " + std::string(value) +
                          ") ON CONFLICT(key) DO UPDATE SET value = excluded.value";
  // SQLite allocates this message on failure and the caller has to release it with sqlite3_free,
  // which accepts null. It is freed only after the expectation has printed it.
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A setting whose stored value the game could not have written.
Damage Setting(const char* name, const char* key, const char* value, const char* logged) {
  // The lambda keeps the bare pointers, not copies of the text, so key and value must be
  // null-terminated and outlive the table. String literals do.
  return {name, nullptr, [key, value](const std::filesystem::path& folder) { StoreRaw(folder, key, value); }, logged};
}

// Each entry spoils one thing in an otherwise readable save, so the logged text can be pinned to
// that cause. The Setting entries either store the wrong type or the right type with an impossible
// value: 99999999999 is past the 32-bit limit of 2147483647, and 1e300 is far past the largest
// float, about 3.4e38.
const Damage kDamages[] = {
    Setting("FirstLoginAsText", "first_login", "'1'", "first_login holds a text, not an int"),
    Setting("FirstLoginAsReal", "first_login", "1.0", "first_login holds a float, not an int"),
    Setting("RebirthCountAsReal", "rebirth_count", "3.0", "rebirth_count holds a float, not an int"),
    Setting("RebirthCountBeyond32Bits", "rebirth_count", "99999999999", "rebirth_count holds an int beyond 32 bits"),
    Setting("RebirthCountAboveEight", "rebirth_count", "9", "rebirth_count holds 9, which the game never stores"),
    Setting("RebirthCountNegative", "rebirth_count", "-1", "rebirth_count holds -1"),
    Setting("NicknameAsBlob", "nickname", "x'41ff'", "nickname holds a blob, not a text"),
    Setting("MobIndexAsText", "mob_index", "'3'", "mob_index holds a text, not an int"),
    Setting("MobIndexNamingNoKind", "mob_index", "16", "mob_index holds 16"),
    Setting("MobLevelPastTheSteps", "mob_level", "17", "mob_level holds 17"),
    Setting("SkillSlotWithAPassiveSkill", "use_skill02", "3", "use_skill02 holds 3"),
    Setting("PotionSlotWithNoPotion", "equip_potion_code", "1001", "equip_potion_code holds 1001"),
    Setting("TimeAttackPastTheLastStage", "time_attack_record", "81", "time_attack_record holds 81"),
    Setting("VolumeAsText", "bgm_sound", "'loud'", "bgm_sound holds a text, not a float"),
    Setting("BossTimerBeyondFloats", "boss_wait_time3", "1e300", "boss_wait_time3 holds a float beyond"),
    Setting("RecordAsAnInt", kPlayerDataKey.data(), "7", "record \"player_data\" in"),
    {"BadBase64",
     [](engine::SqliteStore& s, const auto&) { s.SetString(kInventoryDataKey, "not Base64 at all!"); }, nullptr,
     "record \"inventory_data\""},
    {"MalformedStream", [](engine::SqliteStore& s, const auto&) { s.SetString(kSkillDataKey, GarbageBase64()); },
     nullptr, "record \"skill_data\""},
    {"StreamOfTheWrongType",
     [](engine::SqliteStore& s, const auto&) {
       // A complete, valid PlayerData record under the inventory key: it decodes and parses, so
       // only the check of the object's type can turn it down.
       s.SetString(kInventoryDataKey, *Serialization::ToString(PlayerData{}));
     },
     nullptr, "expected a InventoryData object"},
    {"DamagedDatabaseFile", nullptr,
     [](const std::filesystem::path& folder) {
       // An SQLite database begins with a fixed header text. This file begins with 8192 filler
       // bytes instead, so SQLite cannot accept it as a database.
       testing::WriteBytes(folder / "settings.db", std::string(8192, '\x5A') + "not a database");
     },
     "settings database"},
    {"UnreadableOldSaveFile", nullptr,
     [](const std::filesystem::path& folder) {
       // The length is given because the first byte is zero: without it the string would end there
       // and the file would be empty. Three escaped bytes and the seven letters of "garbage" make
       // 10.
       testing::WriteBytes(folder / "\\record_data.dat", std::string("\x00\x01\x02garbage", 10));
     },
     "record_data.dat"},
};

// Runs each test once for every entry of kDamages. A test calls WriteSave first, then opens the
// folder through SaveStorage and loads the start-up scene, as the game would.
class UnreadableSaveTest : public ::testing::TestWithParam<Damage> {
 protected:
  UnreadableSaveTest() {
    engine::SetLogSink([this](std::string_view line) { log += std::string(line) + "\n"; });
    testing::RegisterStartUpScene();
  }
  // The sink writes into this fixture's log through the captured pointer, so it has to be removed
  // before the members are destroyed.
  ~UnreadableSaveTest() override { engine::SetLogSink({}); }

  std::filesystem::path Database() const { return folder.path() / "settings.db"; }

  // A returning player's save, written through a real database and closed again.
  void WriteSave(const Damage& damage) {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(Database());
    ASSERT_TRUE(opened.store) << opened.reason;
    engine::SqliteStore& s = *opened.store;
    const testing::SaveRecords save = testing::LargeSave(4, 4);
    s.SetInt("first_login", 1);
    s.SetInt("rebirth_count", 3);
    s.SetString("nickname", "닉네임31");
    s.SetString(kPlayerDataKey, *Serialization::ToString(save.player));
    s.SetString(kInventoryDataKey, *Serialization::ToString(save.inventory));
    s.SetString(kSkillDataKey, *Serialization::ToString(save.skills));
    // record_data lives in its old file unless the damage says otherwise.
    const std::vector<std::uint8_t> old = *WriteRecordBytes(save.record);
    testing::WriteBytes(folder.path() / "\\record_data.dat", std::string(old.begin(), old.end()));
    // The save is complete by now, so the damage overwrites good data and nothing written later
    // can repair it.
    if (damage.in_store) damage.in_store(s, folder.path());
    // Closes the database, so that on_disk works on a file nobody holds open. The reference s is
    // dead from here on.
    opened.store.reset();
    if (damage.on_disk) damage.on_disk(folder.path());
  }

  // Every file of the data folder with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : testing::FileNames(folder.path())) files[name] = ReadBytes(folder.path() / name);
    return files;
  }

  testing::StorageReset reset;
  testing::TempFolder folder;
  std::string log;
};

TEST_P(UnreadableSaveTest, TheSaveIsKeptCopiedNeverSavedOverAndThePlayerIsToldWhere) {
  const Damage& damage = GetParam();
  WriteSave(damage);
  // Taken after the damage and before the game opens anything: this is the state that must survive
  // byte for byte.
  const std::map<std::string, std::string> before = Files();
  ASSERT_FALSE(before.empty());

  SaveStorage::OpenDatabase(folder.path());
  engine::Scene scene;
  ASSERT_TRUE(scene.Load(testing::kStartUpScene));
  scene.Tick(testing::kFrame);

  ASSERT_TRUE(SaveProblem::Active()) << log;
  EXPECT_NE(log.find(damage.logged), std::string::npos) << log;
  const std::filesystem::path backup = SaveProblem::BackupPath();
  ASSERT_FALSE(backup.empty());
  EXPECT_EQ(backup.parent_path(), folder.path());
  // The copy is of settings.db for every damage, even when the unreadable part is the old
  // record_data.dat file.
  EXPECT_EQ(ReadBytes(backup), before.at("settings.db"));
  EXPECT_TRUE(SaveProblem::CanStartOver());
  const std::string message = SaveProblem::Message();
  // rfind with position 0 can match only at the start, so this checks that the message begins with
  // the sentence.
  EXPECT_EQ(message.rfind("저장 데이터를 읽을 수 없습니다.", 0), 0u) << message;
  EXPECT_NE(message.find(backup.string()), std::string::npos) << message;

  // The game stays on its new records, and no way of saving writes anything.
  EXPECT_TRUE(DataManager::instance->inventory_data.equip_list.empty());
  PrefsDatabase& prefs = *PrefsDatabase::instance;
  // Each way of saving is called directly, because the timed autosave and the quit below might not
  // reach all of them.
  prefs.SaveAllData();
  prefs.SavePrefData();
  prefs.SaveSerialData();
  prefs.ResetAllData();
  RunFor(scene, 12.0f);  // the ready signal, the update gift and an autosave
  scene.NotifyQuit();
  // Closing comes before the second snapshot, so anything written while closing would show up in
  // the comparison too.
  SaveStorage::Close();

  std::map<std::string, std::string> after = Files();
  for (const auto& [name, bytes] : before) {
    // Stops here if the file is missing, since at() below would throw.
    ASSERT_TRUE(after.count(name)) << name << " is gone";
    EXPECT_EQ(after.at(name), bytes) << name << " changed";
    // Files that were there before are struck off, so what remains is what the game added. A
    // leftover SQLite journal would fail the name check below as well.
    after.erase(name);
  }
  // Only the copies were added.
  for (const auto& [name, bytes] : after) EXPECT_NE(name.find(".broken-"), std::string::npos) << name;
}

TEST_P(UnreadableSaveTest, StartingOverKeepsTheCopyAndBeginsAsAFirstLaunch) {
  const Damage& damage = GetParam();
  WriteSave(damage);
  // Read before the game opens the folder, because StartOver replaces the database and only the
  // copy can be compared afterwards.
  const std::string old_database = ReadBytes(Database());
  SaveStorage::OpenDatabase(folder.path());
  engine::Scene scene;
  ASSERT_TRUE(scene.Load(testing::kStartUpScene));
  scene.Tick(testing::kFrame);
  ASSERT_TRUE(SaveProblem::Active());
  const std::filesystem::path backup = SaveProblem::BackupPath();

  ASSERT_TRUE(SaveProblem::StartOver());
  EXPECT_FALSE(SaveProblem::Active());
  scene.Tick(testing::kFrame);  // the scene is built again
  scene.Tick(testing::kFrame);
  EXPECT_EQ(DataManager::instance->inventory_data.equip_list.size(), 1u);  // the kit
  EXPECT_EQ(ReadBytes(backup), old_database);
  // Saving works again: the new inventory has reached the fresh database.
  EXPECT_TRUE(SaveStorage::Store().HasKey(kInventoryDataKey));
  // The default of -1 tells a missing key from a stored 0. The old save held 3, or the damaged
  // value, so 0 also shows that nothing was carried over.
  EXPECT_EQ(SaveStorage::Store().GetInt("rebirth_count", -1), 0);
}

// The entry's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(EveryKind, UnreadableSaveTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param_info) { return std::string(param_info.param.name); });

// The report is filled in by hand and touches no disk. It has a backup error and no backup path,
// so StartOver must refuse, return false and leave the problem active.
TEST(SaveProblemTest, WithoutACopyThePlayerCanOnlyQuitAndIsToldTheSaveWasLeftAlone) {
  testing::StorageReset reset;
  SaveProblemReport report;
  report.kind = SaveProblemKind::DamagedDatabase;
  report.what = "settings database /x/settings.db: not a database";
  report.file = "/x/settings.db";
  report.backup_error = "disk full";
  SaveProblem::Report(report);
  EXPECT_FALSE(SaveProblem::CanStartOver());
  EXPECT_FALSE(SaveProblem::StartOver());
  EXPECT_TRUE(SaveProblem::Active());
  const std::string message = SaveProblem::Message();
  EXPECT_NE(message.find("사본은 만들지 못했습니다"), std::string::npos) << message;
  EXPECT_NE(message.find("/x/settings.db"), std::string::npos) << message;
}

// Here the kind decides: no backup was tried and no backup error is set, yet starting over is
// still refused. The message also opens with a different sentence, saying the save cannot be
// opened rather than read.
TEST(SaveProblemTest, AStoreThatCannotBeReachedIsNotCopiedAndOnlyQuitIsOffered) {
  testing::StorageReset reset;
  SaveProblemReport report;
  report.kind = SaveProblemKind::UnavailableDatabase;
  report.file = "/x/settings.db";
  SaveProblem::Report(report);
  EXPECT_FALSE(SaveProblem::CanStartOver());
  EXPECT_EQ(SaveProblem::Message().rfind("저장 데이터를 열 수 없습니다.", 0), 0u);
}

// A second report neither replaces the first nor notifies again, so the player keeps seeing the
// original cause.
TEST(SaveProblemTest, TheFirstProblemStaysAndIsAnnouncedOnce) {
  testing::StorageReset reset;
  int announced = 0;
  // The callback refers to the local counter, so it has to be unsubscribed before the test
  // returns.
  const auto id = SaveProblem::Found.Subscribe([&] { ++announced; });
  SaveProblemReport first;
  first.what = "first";
  SaveProblem::Report(first);
  SaveProblemReport second;
  second.what = "second";
  SaveProblem::Report(second);
  SaveProblem::Found.Unsubscribe(id);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(SaveProblem::Current()->what, "first");
}

}  // namespace
}  // namespace dotori
