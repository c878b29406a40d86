/*
 * Runs the save inspector on real SQLite files in a temporary folder and checks its exit status,
 * its JSON report and its error text. Except for the empty-folder case, a test first puts a save
 * in place, through the game's own saving or a store opened directly, lets that store close, and
 * only then calls Inspect and parses the output. Damage is added by reopening settings.db after
 * the game has closed it. The statuses expected are 0 for a readable save, 1 for no save or an
 * unreadable record and 4 for a refused setting.
 */
#include "persistence/save_inspect.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <functional>
#include <sstream>
#include <vector>

#include "persistence/serialization.h"
#include "persistence_fixture.h"
#include "platform/store/sqlite_store.h"
#include "sample_saves.h"

namespace dotori {
namespace {

using testing::ReadBytes;

class SaveInspectTest : public ::testing::Test {
 protected:
  // A save written by the game itself: the settings holder and the registry, saved once.
  void SaveGame(const testing::SaveRecords& save) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(SaveStorage::OpenDatabase(folder.path()));
    {
      testing::SaveScene s;
      s.registry->player_data = save.player;
      s.registry->inventory_data = save.inventory;
      s.registry->record_data = save.record;
      s.registry->skill_data = save.skills;
      s.prefs->nickname = "닉네임12";
      s.prefs->bgm_sound = 0.3f;
      // The one save comes last, so whatever a test expects in the file has to be set above it.
      s.prefs->SaveAllData();
    }
    // Closed before returning, so the tests can reopen settings.db or read its bytes with no game
    // store on it.
    SaveStorage::Close();
  }

  int Inspect() {
    // Emptied on each call, because a second report appended to the first would not parse as one
    // JSON document.
    out.str("");
    err.str("");
    return RunSaveInspect(folder.path().string(), out, err);
  }

  // Declared first, so it is built before the folder and destroyed after it.
  testing::StorageReset reset;
  testing::TempFolder folder;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(SaveInspectTest, StoredBytesThatAreNotUtf8ArePrintedAsReplacementCharacters) {
  SaveGame(testing::LargeSave(1, 1));
  {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(folder.path() / "settings.db");
    ASSERT_TRUE(opened.store);
    // 0xFF never occurs in UTF-8 and 0xC3 opens a two-byte sequence that ends here, so each turns
    // into one U+FFFD. The JSON library's default dump throws on such bytes.
    opened.store->SetString("nickname", "A\xff\xc3");
  }
  ASSERT_EQ(Inspect(), 0) << err.str();
  const auto report = nlohmann::ordered_json::parse(out.str());
  EXPECT_EQ(report["settings"]["nickname"], "A\uFFFD\uFFFD");
}

TEST_F(SaveInspectTest, PrintsTheSettingsAndTheFourRecordsInTheirDeclaredOrder) {
  const testing::SaveRecords save = testing::LargeSave(2, 3);
  SaveGame(save);
  ASSERT_EQ(Inspect(), 0) << err.str();
  // The ordered type keeps the keys as printed. Plain json sorts them, and bgm_sound would then
  // come before first_login.
  const auto report = nlohmann::ordered_json::parse(out.str());
  EXPECT_EQ(report["settings"]["nickname"], "닉네임12");
  // The setting is a float, and 0.3f widened to double is about 0.300000012, so this holds only if
  // the report prints the short form.
  EXPECT_EQ(report["settings"]["bgm_sound"], 0.3);
  EXPECT_EQ(report["settings"].begin().key(), "first_login");
  const auto& inventory = report["records"]["inventory_data"];
  EXPECT_EQ(inventory["source"], "store");
  EXPECT_EQ(inventory["record"]["equip_list"].size(), 2u);
  EXPECT_EQ(inventory["record"]["equip_list"][0]["potential_data"]["option_index"].size(), 3u);
  EXPECT_EQ(inventory["record"]["equip_list"][0].begin().key(), "code");
  EXPECT_EQ(report["records"]["player_data"]["record"]["gold"], save.player.gold);
  EXPECT_EQ(report["records"]["skill_data"]["record"].size(), 15u);
  // Skill codes become text keys in JSON; level 45 is LargeSave's 15 * 3.
  EXPECT_EQ(report["records"]["skill_data"]["record"]["15"]["level"], 45);
}

TEST_F(SaveInspectTest, AFolderWithoutASaveIsSaidSoAndNothingIsCreated) {
  EXPECT_EQ(Inspect(), 1);
  EXPECT_NE(err.str().find("no save"), std::string::npos) << err.str();
  // Opening the store the way the other tests do would leave a settings.db behind.
  EXPECT_TRUE(testing::FileNames(folder.path()).empty());
}

TEST_F(SaveInspectTest, AnUnreadableRecordIsMarkedWhileTheRestIsShownAndNothingChanges) {
  SaveGame(testing::LargeSave(1, 1));
  {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(folder.path() / "settings.db");
    ASSERT_TRUE(opened.store);
    // A percent sign is outside the Base64 alphabet, so this fails at decoding, before any record
    // is read.
    opened.store->SetString(kRecordDataKey, "%%%");
  }
  // Read after the damaging store has closed, so a later difference can only come from the
  // inspection.
  const std::string before = ReadBytes(folder.path() / "settings.db");
  EXPECT_EQ(Inspect(), 1);
  const auto report = nlohmann::json::parse(out.str());
  EXPECT_TRUE(report["records"]["record_data"].contains("error"));
  EXPECT_TRUE(report["records"]["player_data"].contains("record"));
  EXPECT_NE(err.str().find("record_data: not valid Base64"), std::string::npos) << err.str();
  EXPECT_EQ(ReadBytes(folder.path() / "settings.db"), before);
  // No journal or other side file may remain either.
  EXPECT_EQ(testing::FileNames(folder.path()), std::vector<std::string>{"settings.db"});
}

TEST_F(SaveInspectTest, ARecordKeptInItsOldFileIsReadFromThereWithoutWritingOne) {
  {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(folder.path() / "settings.db");
    ASSERT_TRUE(opened.store);
    // The store exists but holds none of the four records, so the inspector has to turn to the old
    // files.
    opened.store->SetInt("first_login", 1);
  }
  RecordData record;
  record.bos_kill_count = 6;
  const std::vector<std::uint8_t> bytes = *WriteRecordBytes(record);
  // The backslash is a character of the file name here, not a separator.
  testing::WriteBytes(folder.path() / "\\record_data.dat", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(Inspect(), 0) << err.str();
  const auto report = nlohmann::json::parse(out.str());
  EXPECT_EQ(report["records"]["record_data"]["record"]["bos_kill_count"], 6);
  EXPECT_NE(report["records"]["record_data"]["source"].get<std::string>().find("record_data.dat"), std::string::npos);
  // A record found neither in the store nor in a file is shown as null and does not count as an
  // error: the status stays 0.
  EXPECT_TRUE(report["records"]["player_data"]["record"].is_null());
  EXPECT_TRUE(report["settings"]["nickname"].is_null());
  // BinaryDeserialize creates a missing file, which an inspection must not do.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "\\player_data.dat"));
}

// A setting the game would refuse to load, as another program might have written it.
struct DamagedSettingCase {
  const char* key;
  std::function<void(engine::KeyValueStore&)> write;
  // Expected word for word as the report's "damaged" text and also within the error output.
  const char* why;
  const char* stored_as;
  // The JSON type counts too: the text "1" does not equal the number 1.
  nlohmann::ordered_json value;
};

TEST_F(SaveInspectTest, ASettingTheGameWouldRefuseShowsWhatIsStoredAndAnswersFour) {
  // Three cases store the wrong type; the 9 has the right type but a value outside what the game
  // stores.
  const std::vector<DamagedSettingCase> cases{
      {"rebirth_count", [](engine::KeyValueStore& s) { s.SetString("rebirth_count", "1"); },
       "rebirth_count holds a text, not an int", "text", "1"},
      {"nickname", [](engine::KeyValueStore& s) { s.SetInt("nickname", 7); }, "nickname holds an int, not a text",
       "integer", 7},
      {"rebirth_count", [](engine::KeyValueStore& s) { s.SetInt("rebirth_count", 9); },
       "rebirth_count holds 9, which the game never stores", "integer", 9},
      {"bgm_sound", [](engine::KeyValueStore& s) { s.SetString("bgm_sound", "loud"); },
       "bgm_sound holds a text, not a float", "text", "loud"},
  };
  for (const DamagedSettingCase& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts from an empty folder, so the damage of the previous one is gone before the
    // game saves again. remove_all deletes the folder itself, hence the new one.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    SaveGame(testing::LargeSave(1, 1));
    {
      engine::StoreOpenResult opened = engine::SqliteStore::Open(folder.path() / "settings.db");
      ASSERT_TRUE(opened.store);
      c.write(*opened.store);
    }
    const std::string before = ReadBytes(folder.path() / "settings.db");
    EXPECT_EQ(Inspect(), 4) << err.str();
    const auto report = nlohmann::ordered_json::parse(out.str());
    const auto& slot = report["settings"][c.key];
    EXPECT_EQ(slot["damaged"], c.why);
    EXPECT_EQ(slot["stored_as"], c.stored_as);
    EXPECT_EQ(slot["value"], c.value);
    EXPECT_NE(err.str().find(c.why), std::string::npos) << err.str();
    // The rest is shown as usual, and nothing is written.
    EXPECT_EQ(report["settings"]["effect_sound"], 0.7);
    EXPECT_TRUE(report["records"]["player_data"].contains("record"));
    EXPECT_EQ(ReadBytes(folder.path() / "settings.db"), before);
  }
}

TEST_F(SaveInspectTest, AnUnreadableRecordAnswersOneEvenWithARefusedSetting) {
  SaveGame(testing::LargeSave(1, 1));
  {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(folder.path() / "settings.db");
    ASSERT_TRUE(opened.store);
    opened.store->SetString(kRecordDataKey, "%%%");
    opened.store->SetString("mob_index", "2");
  }
  // With both kinds of damage present, the unreadable record's 1 wins over the setting's 4, yet
  // the setting is still reported.
  EXPECT_EQ(Inspect(), 1);
  const auto report = nlohmann::json::parse(out.str());
  EXPECT_EQ(report["settings"]["mob_index"]["stored_as"], "text");
}

}  // namespace
}  // namespace dotori
