// Loading a returning player's records, merging the stored skills with the skill catalog.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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

// Members are built in declared order: reset clears the process-wide storage, folder supplies a
// directory, and then store installs an in-memory store pointed at it. With store above folder the
// path would come from an object not yet built; with reset below store the store just installed
// would be closed again.
class LoadPlayerDataTest : public ::testing::Test {
 protected:
  LoadPlayerDataTest() : store(testing::UseMemoryStore(folder.path())) {}

  // Writes straight into the store, not through SaveAllData, so a test chooses which of the four
  // keys exist. The serialized result is dereferenced at once, so the record must be one that
  // Serialization accepts.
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
  // Building the scene can already raise the flag, so it is lowered first; otherwise the check
  // after the call would prove nothing.
  s.prefs->is_load = false;
  s.prefs->LoadPlayerData();
  EXPECT_TRUE(s.prefs->is_load);
  EXPECT_TRUE(s.prefs->records_loaded());
  EXPECT_TRUE(s.registry->player_data == save.player);
  EXPECT_TRUE(s.registry->inventory_data == save.inventory);
  EXPECT_TRUE(s.registry->record_data == save.record);
  EXPECT_TRUE(s.registry->skill_data == save.skills);
}

// The merge splits a skill's fields by source: level, skill_power and explain01 come from the
// stored skill, while name, max_level, default_price, Increase_price and value come from the
// catalog.
TEST_F(LoadPlayerDataTest, ASkillAddedInANewerVersionStartsAtLevelZeroAndALoadedOneTakesTheCatalogsPrices) {
  SaveScene s;
  SkillMap stored = s.registry->skill_data;  // the catalog
  // Without key 15 the map looks like a save made before that skill existed; key 99 below is the
  // opposite case, a skill only the save knows.
  stored.Remove(15);
  SkillData& one = stored.at(1);
  one.level = 10;
  one.skill_power = 30;
  one.name = "옛 이름";
  one.explain01 = "옛 설명 ";
  // The stored level 10 lies above this stored maximum of 5. It still loads as 10, so the old
  // maximum does not cap it.
  one.max_level = 5;
  one.default_price = 1;
  one.Increase_price = 2;
  one.value = 99;
  SkillData retired;
  retired.code = 99;
  retired.level = 4;
  stored.Add(99, retired);

  // A copy taken before the merge, because ApplyVersionUpdate changes skill_data in the registry
  // and the checks need the catalog as it was.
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
  // With 15 removed and 99 added, 99 is the last loaded key; 15 is then appended, so the keys end
  // in 99, 15 and not in numeric order.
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
  // The callback holds a reference to a local counter while Found outlives the test, so it is
  // unsubscribed right after the load, before an ASSERT can leave the function early.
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
  // rfind with position 0 can match at the start only, so this checks the prefix and leaves the
  // rest of the message free.
  EXPECT_EQ(RecordLoss::Message().rfind("저장 데이터 일부를 찾을 수 없어", 0), 0u) << RecordLoss::Message();
  EXPECT_TRUE(testing::FileNames(folder.path()).empty());
}

TEST_F(LoadPlayerDataTest, AnEmptyOldFileHoldsNothingAndStaysEmpty) {
  const testing::SaveRecords save = testing::LargeSave(2, 2);
  Store(kPlayerDataKey, save.player);
  Store(kInventoryDataKey, save.inventory);
  Store(kSkillDataKey, save.skills);
  // On POSIX systems the backslash is an ordinary character, so the old file's name begins with
  // it; the loader looks for that exact name.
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
  // An old file holds the raw record bytes, unlike a store key, which holds text made by
  // Serialization.
  const std::vector<std::uint8_t> old = *WriteRecordBytes(save.inventory);
  testing::WriteBytes(folder.path() / "\\inventory_data.dat", std::string(old.begin(), old.end()));
  SaveScene s;
  s.prefs->LoadPlayerData();
  EXPECT_TRUE(s.registry->inventory_data == save.inventory);
  EXPECT_TRUE(s.registry->player_data == save.player);
}

// Figures the game never writes come back inside the limits of the record's set operations.
struct FigureCase {
  const char* name;
  // Both figures are 64 bits wide so one table serves both widths. A row for a 32-bit member is
  // cast down before use and so has to fit in 32 bits.
  std::int64_t stored;
  std::int64_t loaded;
  std::int64_t PlayerData::*wide;   // a 64-bit figure, or
  std::int32_t PlayerData::*narrow;  // a 32-bit one
};

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Level is held to 1..200, so 10000 loads as 200 and -3 as 1; slot_count is held to 12..132. Rows
// whose two figures are equal check that a value on a limit, or a member without one, passes
// unchanged.
const FigureCase kFigures[] = {
    {"level 10000", 10000, 200, nullptr, &PlayerData::level},
    {"level -3", -3, 1, nullptr, &PlayerData::level},
    {"level 0", 0, 1, nullptr, &PlayerData::level},
    {"level 200", 200, 200, nullptr, &PlayerData::level},
    {"gold -5", -5, 0, &PlayerData::gold, nullptr},
    {"gold 2^63-1", kInt64Max, PlayerData::MAX_LONG, &PlayerData::gold, nullptr},
    {"gold at the cap", PlayerData::MAX_LONG, PlayerData::MAX_LONG, &PlayerData::gold, nullptr},
    {"exp -2^63", kInt64Min, 0, &PlayerData::exp, nullptr},
    {"exp 2^63-1", kInt64Max, PlayerData::MAX_LONG, &PlayerData::exp, nullptr},
    {"total_exp 2^31-1", kInt32Max, PlayerData::MAX_INTEGER, nullptr, &PlayerData::total_exp},
    {"ruby -1", -1, 0, nullptr, &PlayerData::ruby},
    {"ruby 2^31-1", kInt32Max, PlayerData::MAX_INTEGER, nullptr, &PlayerData::ruby},
    {"total_hp 2^31-1", kInt32Max, PlayerData::MAX_INTEGER, nullptr, &PlayerData::total_hp},
    {"current_hp -5", -5, 0, nullptr, &PlayerData::current_hp},
    {"current_mp 2^31-1", kInt32Max, PlayerData::MAX_INTEGER, nullptr, &PlayerData::current_mp},
    {"offence_power 2^31-1", kInt32Max, PlayerData::MAX_INTEGER, nullptr, &PlayerData::offence_power},
    {"defense_power 2^31-1", kInt32Max, PlayerData::MAX_INTEGER, nullptr, &PlayerData::defense_power},
    {"total_hp -2^31 has no lower limit", kInt32Min, kInt32Min, nullptr, &PlayerData::total_hp},
    {"slot_count -1000", -1000, 12, nullptr, &PlayerData::slot_count},
    {"slot_count 2^31-1", kInt32Max, 132, nullptr, &PlayerData::slot_count},
    {"slot_count 132, every slot skill level", 132, 132, nullptr, &PlayerData::slot_count},
    {"remain_sp is stored unchanged", kInt32Max, kInt32Max, nullptr, &PlayerData::remain_sp},
};

TEST_F(LoadPlayerDataTest, LoadedFiguresEndInsideTheLimitsOfTheirSetOperations) {
  const testing::SaveRecords save = testing::LargeSave(3, 3);
  for (const FigureCase& figure : kFigures) {
    SCOPED_TRACE(figure.name);
    PlayerData stored = save.player;
    if (figure.wide != nullptr) stored.*figure.wide = figure.stored;
    if (figure.narrow != nullptr) stored.*figure.narrow = static_cast<std::int32_t>(figure.stored);
    Store(kPlayerDataKey, stored);
    Store(kInventoryDataKey, save.inventory);
    Store(kRecordDataKey, save.record);
    Store(kSkillDataKey, save.skills);
    SaveScene s;
    s.prefs->LoadPlayerData();
    ASSERT_TRUE(s.prefs->records_loaded());
    const PlayerData& loaded = s.registry->player_data;
    EXPECT_EQ(figure.wide != nullptr ? loaded.*figure.wide : loaded.*figure.narrow, figure.loaded);
    // Comparing the whole record needs the other figures of LargeSave to be within their limits
    // already; one outside would be changed by the load and fail the comparison.
    PlayerData expected = stored;
    if (figure.wide != nullptr) expected.*figure.wide = figure.loaded;
    if (figure.narrow != nullptr) expected.*figure.narrow = static_cast<std::int32_t>(figure.loaded);
    EXPECT_TRUE(loaded == expected) << "only the figure out of range changes";
  }
}

TEST_F(LoadPlayerDataTest, AWornIndexNamingNoPieceMeansNothingWorn) {
  const testing::SaveRecords save = testing::LargeSave(3, 3);
  InventoryData inventory = save.inventory;
  // With three pieces the valid indexes are 0 to 2, so 1 is kept while 3, -5 and the largest
  // 32-bit value load as -1, the mark for nothing worn.
  inventory.equip_weapon_index = 1;
  inventory.equip_head_index = 3;   // one past the last piece
  inventory.equip_shield_index = -5;
  inventory.equip_ring_index = std::numeric_limits<std::int32_t>::max();
  Store(kPlayerDataKey, save.player);
  Store(kInventoryDataKey, inventory);
  Store(kRecordDataKey, save.record);
  Store(kSkillDataKey, save.skills);
  SaveScene s;
  s.prefs->LoadPlayerData();
  const InventoryData& loaded = s.registry->inventory_data;
  EXPECT_EQ(loaded.equip_weapon_index, 1);
  EXPECT_EQ(loaded.equip_head_index, -1);
  EXPECT_EQ(loaded.equip_shield_index, -1);
  EXPECT_EQ(loaded.equip_ring_index, -1);
  EXPECT_EQ(loaded.equip_list, inventory.equip_list);
}

}  // namespace
}  // namespace dotori
