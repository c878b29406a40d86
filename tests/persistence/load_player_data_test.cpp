// Loading a returning player's records, merging the stored skills with the skill catalog.
#include <gtest/gtest.h>

#include "persistence/prefs_database.h"
#include "persistence/record_loss.h"
#include "persistence/save_files.h"
#include "persistence/save_outcome.h"
#include "persistence/serialization.h"
#include "persistence_fixture.h"
#include "sample_saves.h"

namespace dotori {
namespace {

using testing::SaveScene;
using testing::StorageReset;
using testing::TempFolder;

class LoadPlayerDataTest : public ::testing::Test {
 protected:
  LoadPlayerDataTest() : store(testing::UseMemoryStore(folder.path())) {}

  void Store(std::string_view key, const auto& record) { store.SetString(key, *Serialization::ToString(record)); }

  StorageReset reset;
  TempFolder folder;
  engine::InMemoryStore& store;
};

TEST_F(LoadPlayerDataTest, StoredRecordsReplaceTheNewOnes) {
  const testing::SaveRecords save = testing::LargeSave(6, 6);
  Store(kPlayerDataKey, save.player);
  Store(kInventoryDataKey, save.inventory);
  Store(kRecordDataKey, save.record);
  Store(kSkillDataKey, save.skills);
  SaveScene s;
  s.prefs->is_load = false;
  s.prefs->LoadPlayerData();
  EXPECT_TRUE(s.prefs->is_load);
  EXPECT_TRUE(s.prefs->records_loaded());
  EXPECT_TRUE(s.registry->player_data == save.player);
  EXPECT_TRUE(s.registry->inventory_data == save.inventory);
  EXPECT_TRUE(s.registry->record_data == save.record);
  EXPECT_TRUE(s.registry->skill_data == save.skills);
}

TEST_F(LoadPlayerDataTest, ASkillAddedInANewerVersionStartsAtLevelZeroAndALoadedOneTakesTheCatalogsPrices) {
  SaveScene s;
  SkillMap stored = s.registry->skill_data;  // the catalog
  stored.Remove(15);
  SkillData& one = stored.at(1);
  one.level = 10;
  one.skill_power = 30;
  one.name = "옛 이름";
  one.explain01 = "옛 설명 ";
  one.max_level = 5;
  one.default_price = 1;
  one.Increase_price = 2;
  one.value = 99;
  SkillData retired;
  retired.code = 99;
  retired.level = 4;
  stored.Add(99, retired);

  const SkillMap catalog = s.registry->skill_data;
  s.prefs->ApplyVersionUpdate(stored);
  const SkillMap& merged = s.registry->skill_data;
  const SkillData& gained = merged.at(15);
  EXPECT_EQ(gained.level, 0);
  EXPECT_TRUE(gained == catalog.at(15));
  const SkillData& kept = merged.at(1);
  EXPECT_EQ(kept.level, 10);
  EXPECT_EQ(kept.skill_power, 30);
  EXPECT_EQ(kept.explain01, "옛 설명 ");
  EXPECT_EQ(kept.name, catalog.at(1).name);
  EXPECT_EQ(kept.max_level, catalog.at(1).max_level);
  EXPECT_EQ(kept.default_price, catalog.at(1).default_price);
  EXPECT_EQ(kept.Increase_price, catalog.at(1).Increase_price);
  EXPECT_EQ(kept.value, catalog.at(1).value);
  EXPECT_EQ(merged.at(99).level, 4);  // a record the catalog no longer has stays
  // The loaded order first, then what the catalog adds.
  EXPECT_EQ(merged.Keys().back(), 15);
  EXPECT_EQ(merged.Keys()[merged.Keys().size() - 2], 99);
}

// A returning player's record with neither a key nor an old file is lost: the record starts new,
// the loss is noted for the exit code and the player, and no old save file is made up.
TEST_F(LoadPlayerDataTest, AMissingKeyWithNoOldFileIsANotedLossAndMakesNoFile) {
  const testing::SaveRecords save = testing::LargeSave(2, 2);
  Store(kInventoryDataKey, save.inventory);
  Store(kRecordDataKey, save.record);
  Store(kSkillDataKey, save.skills);
  int told = 0;
  const auto id = RecordLoss::Found.Subscribe([&] { ++told; });
  SaveScene s;
  s.prefs->LoadPlayerData();
  RecordLoss::Found.Unsubscribe(id);
  ASSERT_TRUE(s.prefs->records_loaded());
  EXPECT_FALSE(SaveProblem::Active());
  EXPECT_TRUE(s.registry->player_data == PlayerData{});
  EXPECT_TRUE(s.registry->inventory_data == save.inventory);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(SaveOutcome::LossNoted());
  EXPECT_EQ(RecordLoss::Message().rfind("저장 데이터 일부를 찾을 수 없어", 0), 0u) << RecordLoss::Message();
  EXPECT_TRUE(testing::FileNames(folder.path()).empty());
}

TEST_F(LoadPlayerDataTest, AnEmptyOldFileHoldsNothingAndStaysEmpty) {
  const testing::SaveRecords save = testing::LargeSave(2, 2);
  Store(kPlayerDataKey, save.player);
  Store(kInventoryDataKey, save.inventory);
  Store(kSkillDataKey, save.skills);
  const std::filesystem::path file = folder.path() / "\\record_data.dat";
  testing::WriteBytes(file, "");
  SaveScene s;
  s.prefs->LoadPlayerData();
  EXPECT_TRUE(SaveOutcome::LossNoted());
  EXPECT_TRUE(s.registry->record_data == RecordData{});
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST_F(LoadPlayerDataTest, AMissingKeyFallsBackToTheOldFileOfThatRecordOnly) {
  const testing::SaveRecords save = testing::LargeSave(3, 3);
  Store(kPlayerDataKey, save.player);
  Store(kRecordDataKey, save.record);
  Store(kSkillDataKey, save.skills);
  const std::vector<std::uint8_t> old = *WriteRecordBytes(save.inventory);
  testing::WriteBytes(folder.path() / "\\inventory_data.dat", std::string(old.begin(), old.end()));
  SaveScene s;
  s.prefs->LoadPlayerData();
  EXPECT_TRUE(s.registry->inventory_data == save.inventory);
  EXPECT_TRUE(s.registry->player_data == save.player);
}

}  // namespace
}  // namespace dotori
