// The text a save stores for each record is the record's own serialization at that moment, over
// many saves that change one small thing, everything or nothing: a record's text kept from an
// earlier save is never stored for a record that has changed since.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <random>
#include <string>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "persistence/record_keys.h"
#include "persistence/save_storage.h"
#include "persistence/serialization.h"
#include "persistence_fixture.h"
#include "sample_saves.h"

namespace dotori {
namespace {

using testing::SaveScene;
using testing::StorageReset;
using testing::TempFolder;
using testing::UseMemoryStore;

template <class T>
std::string FreshText(const T& record) {
  auto text = Serialization::ToString(record);
  EXPECT_TRUE(static_cast<bool>(text));
  return text ? *text : std::string();
}

void ExpectStoredTextsAreFresh(engine::InMemoryStore& store, const DataManager& registry, int save) {
  EXPECT_EQ(store.GetString(kPlayerDataKey, ""), FreshText(registry.player_data)) << "save " << save;
  EXPECT_EQ(store.GetString(kInventoryDataKey, ""), FreshText(registry.inventory_data)) << "save " << save;
  EXPECT_EQ(store.GetString(kRecordDataKey, ""), FreshText(registry.record_data)) << "save " << save;
  EXPECT_EQ(store.GetString(kSkillDataKey, ""), FreshText(registry.skill_data)) << "save " << save;
}

// One change the game could make between two saves, or none.
void ChangeSomething(DataManager& registry, std::mt19937& rng, unsigned seed) {
  auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  InventoryData& inventory = registry.inventory_data;
  switch (pick(9)) {
    case 0: break;  // nothing changed
    case 1: registry.player_data.gold += 1; break;
    case 2:
      if (!inventory.equip_list.empty()) {
        EquipData& piece = inventory.equip_list[pick(inventory.equip_list.size())];
        if (piece.upgrade_option_data) piece.upgrade_option_data->hp += 1;
        piece.hp += 1;
      }
      break;
    case 3:
      if (!inventory.equip_list.empty()) {
        EquipData& piece = inventory.equip_list[pick(inventory.equip_list.size())];
        if (piece.potential_data) piece.potential_data->option_index = {1, 2, 3};
      }
      break;
    case 4:
      if (!inventory.equip_list.empty()) inventory.equip_list.pop_back();
      break;
    case 5:
      if (!inventory.item_dict.empty()) {
        const std::int32_t code = inventory.item_dict.Keys()[pick(inventory.item_dict.size())];
        inventory.item_dict.at(code).count += 1;
      }
      break;
    case 6:
      for (auto& [code, skill] : registry.skill_data) {
        skill.level += 1;
        break;
      }
      break;
    case 7: registry.record_data.play_time += 1; break;
    case 8: {
      // Everything at once, and the same values again on the next save would store them again.
      testing::SaveRecords other = testing::RandomSave(seed);
      registry.player_data = other.player;
      registry.inventory_data = other.inventory;
      registry.record_data = other.record;
      registry.skill_data = other.skills;
      break;
    }
  }
}

class SavedTextTest : public ::testing::Test {
 protected:
  StorageReset reset;
};

TEST_F(SavedTextTest, EachSaveStoresTheRecordsAsTheyAreAtThatSave) {
  engine::InMemoryStore& store = UseMemoryStore();
  SaveScene s;
  testing::SaveRecords large = testing::LargeSave(20, 20);
  s.registry->player_data = large.player;
  s.registry->inventory_data = large.inventory;
  s.registry->record_data = large.record;
  s.registry->skill_data = large.skills;
  std::mt19937 rng(2024);
  for (int save = 0; save < 300; ++save) {
    ChangeSomething(*s.registry, rng, static_cast<unsigned>(save));
    const int commits = store.commit_count();
    s.prefs->SaveAllData();
    ASSERT_EQ(store.commit_count(), commits + 1) << "save " << save;
    ExpectStoredTextsAreFresh(store, *s.registry, save);
  }
}

// The text in the database file itself, as another program reads it.
std::string TextInTheFile(const std::filesystem::path& file, std::string_view key) {
  sqlite3* db = nullptr;
  std::string text;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(select) == SQLITE_ROW) {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      text.assign(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    }
    sqlite3_finalize(select);
  }
  sqlite3_close_v2(db);
  return text;
}

// The database's writer thread makes the texts: what reaches the file is the records as they
// were at the save, though the game changes them again before the commit.
TEST_F(SavedTextTest, TheFileHoldsEachSaveAsTheRecordsWereAtThatSave) {
  TempFolder folder;
  ASSERT_TRUE(SaveStorage::OpenDatabase(folder.path()));
  SaveScene s;
  s.prefs->first_login = 1;
  testing::SaveRecords large = testing::LargeSave(20, 20);
  s.registry->player_data = large.player;
  s.registry->inventory_data = large.inventory;
  s.registry->record_data = large.record;
  s.registry->skill_data = large.skills;
  std::mt19937 rng(77);
  for (int save = 0; save < 60; ++save) {
    ChangeSomething(*s.registry, rng, static_cast<unsigned>(save));
    const std::string player = FreshText(s.registry->player_data);
    const std::string inventory = FreshText(s.registry->inventory_data);
    const std::string record = FreshText(s.registry->record_data);
    const std::string skills = FreshText(s.registry->skill_data);
    s.prefs->SaveAllData();
    // Changed at once, while the writer may still be making the texts.
    s.registry->player_data.gold += 1000;
    if (!s.registry->inventory_data.equip_list.empty()) s.registry->inventory_data.equip_list.front().hp += 1;
    ASSERT_TRUE(SaveStorage::WaitForSaves()) << "save " << save;
    const std::filesystem::path file = SaveStorage::DatabaseFile();
    EXPECT_EQ(TextInTheFile(file, kPlayerDataKey), player) << "save " << save;
    EXPECT_EQ(TextInTheFile(file, kInventoryDataKey), inventory) << "save " << save;
    EXPECT_EQ(TextInTheFile(file, kRecordDataKey), record) << "save " << save;
    EXPECT_EQ(TextInTheFile(file, kSkillDataKey), skills) << "save " << save;
    s.registry->player_data.gold -= 1000;
    if (!s.registry->inventory_data.equip_list.empty()) s.registry->inventory_data.equip_list.front().hp -= 1;
  }
  SaveStorage::Close();
}

// A record changed back to what the last save stored is stored as that text again.
TEST_F(SavedTextTest, ARecordChangedAndChangedBackIsStoredAsItIs) {
  engine::InMemoryStore& store = UseMemoryStore();
  SaveScene s;
  s.prefs->SaveAllData();
  const std::string first = store.GetString(kPlayerDataKey, "");
  s.registry->player_data.gold += 5;
  s.prefs->SaveAllData();
  EXPECT_NE(store.GetString(kPlayerDataKey, ""), first);
  s.registry->player_data.gold -= 5;
  s.prefs->SaveAllData();
  EXPECT_EQ(store.GetString(kPlayerDataKey, ""), first);
}

}  // namespace
}  // namespace dotori
