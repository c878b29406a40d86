/*
 * Checks both directions of the settings holder against an in-memory store: what building a scene
 * loads into it, and what a save, a reset or the quit notice writes back. Tests fill the store
 * before they build the scene, because the scalars are read during the build, while the four
 * records belong to the later start-up. The store and the save problem are shared by the whole
 * process, so StorageReset clears them at both ends of a test. Save checks read the store
 * directly, which shows what was written and not just what the holder remembers.
 */
#include "persistence/prefs_database.h"

#include <gtest/gtest.h>

#include <string>

#include "persistence/first_connection_manager.h"
#include "persistence/serialization.h"
#include "persistence/stored_settings.h"
#include "persistence_fixture.h"
#include "platform/core/state_dump.h"

namespace dotori {
namespace {

using testing::SaveScene;
using testing::StorageReset;
using testing::UseMemoryStore;

// Installs no store: a test calls UseMemoryStore before it builds a scene, and the constructor
// test goes without one.
class PrefsDatabaseTest : public ::testing::Test {
 protected:
  StorageReset reset;
};

TEST_F(PrefsDatabaseTest, AnEmptyStoreGivesTheMissingValues) {
  UseMemoryStore();
  SaveScene s;
  const PrefsDatabase& p = *s.prefs;
  EXPECT_TRUE(p.is_load);
  EXPECT_EQ(p.first_login, 0);
  EXPECT_EQ(p.exp_rate, 1.0f);
  EXPECT_EQ(p.gold_rate, 1.0f);
  EXPECT_EQ(p.drop_rate, 1.0f);
  EXPECT_EQ(p.mob_index, 1);
  EXPECT_EQ(p.mob_level, 0);
  EXPECT_EQ(p.equip_potion_code, 0);
  EXPECT_EQ(p.buff_time01, 0.0f);
  EXPECT_EQ(p.buff_time02, 0.0f);
  EXPECT_EQ(p.buff_use01, 0);
  EXPECT_EQ(p.buff_use02, 0);
  EXPECT_EQ(p.bgm_sound, 0.5f);
  EXPECT_EQ(p.effect_sound, 0.7f);
  for (float wait : {p.boss_wait_time, p.boss_wait_time2, p.boss_wait_time3, p.boss_wait_time4, p.boss_wait_time5}) {
    EXPECT_EQ(wait, 9999.0f);
  }
  EXPECT_EQ(p.marget_time, 0.0f);
  EXPECT_EQ(p.time_attack_record, 0);
  EXPECT_EQ(p.nickname, "닉네임00");
  EXPECT_EQ(p.rebirth_count, 0);
  EXPECT_EQ(p.use_skill01, -1);
  EXPECT_EQ(p.use_skill02, -1);
  EXPECT_EQ(p.use_skill03, -1);
  EXPECT_EQ(p.update_reward_v35, 0);
}

TEST_F(PrefsDatabaseTest, ANewHolderHasItsConstructorValuesBeforeLoading) {
  const PrefsDatabase p;
  EXPECT_FALSE(p.is_load);
  // Loading gives 1 for a missing key and the constructor gives 0, so this check cannot pass on a
  // loaded value.
  EXPECT_EQ(p.mob_index, 0);
  EXPECT_EQ(p.nickname, "");
  EXPECT_EQ(p.use_skill01, -1);
  EXPECT_EQ(p.boss_wait_time3, 9999.0f);
  ASSERT_EQ(p.ikey_list.size(), 26u);
  EXPECT_EQ(p.ikey_list.front(), "first_login");
  EXPECT_EQ(p.ikey_list[20], "nickname");
  EXPECT_EQ(p.ikey_list.back(), "update_reward_v35");
}

TEST_F(PrefsDatabaseTest, ExperienceAndGoldRatesReadBackAsOneWhileTheDropRateIsKept) {
  engine::InMemoryStore& store = UseMemoryStore();
  // All three stored rates differ from 1, so a rate that reads back as 1 cannot have come from the
  // store.
  store.SetFloat("exp_rate", 3.0f);
  store.SetFloat("gold_rate", 2.0f);
  store.SetFloat("drop_rate", 3.0f);
  SaveScene s;
  EXPECT_EQ(s.prefs->exp_rate, 1.0f);
  EXPECT_EQ(s.prefs->gold_rate, 1.0f);
  EXPECT_EQ(s.prefs->drop_rate, 3.0f);
}

TEST_F(PrefsDatabaseTest, StoredValuesComeBackAndAValueOfAnotherTypeIsDamageThatReadsAsMissing) {
  engine::InMemoryStore& store = UseMemoryStore();
  store.SetInt("rebirth_count", 8);
  store.SetString("nickname", "도토리왕");
  store.SetFloat("boss_wait_time4", 12.5f);
  // mob_index is an integer setting. The float is not converted to 3; the load takes the missing
  // value 1 and raises the save problem, while the keys around it still load.
  store.SetFloat("mob_index", 3.0f);  // written as the wrong type by hand
  SaveScene s;
  EXPECT_EQ(s.prefs->rebirth_count, 8);
  EXPECT_EQ(s.prefs->nickname, "도토리왕");
  EXPECT_EQ(s.prefs->boss_wait_time4, 12.5f);
  EXPECT_EQ(s.prefs->mob_index, 1);
  EXPECT_TRUE(SaveProblem::Active());
}

// The edges of what the game itself stores always load; one step past them is damage.
TEST_F(PrefsDatabaseTest, EveryValueTheGameStoresLoadsAndOnePastItIsDamage) {
  // kept must load and damaged lies one step outside, on whichever side the edge is: mob_index 1
  // with 0, and 15 with 16. Equal numbers, as for first_login, mark a key with no limit under
  // test, so both runs expect the value back.
  struct Edge {
    const char* key;
    std::int32_t kept;
    std::int32_t damaged;
  };
  const Edge edges[] = {
      {"mob_index", 1, 0},          {"mob_index", 15, 16},         {"mob_level", 0, -1},
      {"mob_level", 16, 17},        {"equip_potion_code", 0, -1},  {"equip_potion_code", 5, 6},
      {"time_attack_record", 0, -1}, {"time_attack_record", 80, 81}, {"rebirth_count", 0, -1},
      {"rebirth_count", 8, 9},      {"use_skill01", -1, -2},       {"use_skill02", 9, 8},
      {"use_skill03", 15, 16},      {"first_login", 7, 7},         {"buff_use01", 2, 2},
  };
  for (const Edge& edge : edges) {
    for (bool damaged : {false, true}) {
      SCOPED_TRACE(std::string(edge.key) + (damaged ? " damaged" : " kept"));
      // Each round needs a fresh state, since a save problem raised by one row would still be
      // active in the next. Being declared before the scene, it closes the storage after the scene
      // is gone.
      StorageReset again;
      engine::InMemoryStore& store = UseMemoryStore();
      const std::int32_t value = damaged ? edge.damaged : edge.kept;
      store.SetInt(edge.key, value);
      SaveScene s;
      const bool refused = damaged && edge.damaged != edge.kept;
      EXPECT_EQ(SaveProblem::Active(), refused);
      const StoredSetting& setting = *FindStoredSetting(edge.key);
      // std::get by type takes the pointer to a 32-bit member, so each row must name a known key
      // whose setting is a 32-bit integer.
      const std::int32_t loaded = s.prefs->*std::get<std::int32_t PrefsDatabase::*>(setting.member);
      EXPECT_EQ(loaded, refused ? std::get<std::int32_t>(setting.missing) : value);
    }
  }
}

TEST_F(PrefsDatabaseTest, SaveAllDataWritesEveryScalarWithItsTypeAndTheFourRecordsInOneCommit) {
  engine::InMemoryStore& store = UseMemoryStore();
  SaveScene s;
  s.prefs->nickname = "닉네임42";
  s.prefs->bgm_sound = 0.25f;
  s.prefs->use_skill02 = 11;
  s.registry->player_data.gold = 123456789012;
  // Building the scene may already have committed, so the count is compared as a difference: one
  // more means the scalars and the records went out together.
  const int commits = store.commit_count();
  s.prefs->SaveAllData();
  EXPECT_EQ(store.commit_count(), commits + 1);
  EXPECT_FALSE(store.InBatch());
  for (const StoredSetting& setting : kStoredSettings) EXPECT_TRUE(store.HasKey(setting.key)) << setting.key;
  EXPECT_EQ(store.GetString("nickname", ""), "닉네임42");
  EXPECT_EQ(store.GetFloat("bgm_sound", 0), 0.25f);
  EXPECT_EQ(store.GetInt("use_skill02", 0), 11);
  EXPECT_EQ(store.GetInt("bgm_sound", -5), -5);  // a float stays a float
  for (std::string_view key : {kPlayerDataKey, kInventoryDataKey, kRecordDataKey, kSkillDataKey}) {
    EXPECT_FALSE(store.GetString(key, "").empty()) << key;
  }
}

TEST_F(PrefsDatabaseTest, NothingIsSavedWhileTheSettingsAreNotLoaded) {
  engine::InMemoryStore& store = UseMemoryStore();
  SaveScene s;
  s.prefs->is_load = false;
  s.prefs->SaveAllData();
  s.prefs->SavePrefData();
  // The missing key also shows that loading an empty store writes no defaults into it.
  EXPECT_FALSE(store.HasKey("first_login"));
  EXPECT_FALSE(store.HasKey(kPlayerDataKey));
}

TEST_F(PrefsDatabaseTest, ResetSetsTheResetValuesAndSavesWithoutTouchingTheRecords) {
  engine::InMemoryStore& store = UseMemoryStore();
  SaveScene s;
  s.registry->player_data.level = 77;
  s.prefs->mob_index = 9;
  s.prefs->nickname = "바뀐이름";
  s.prefs->use_skill03 = 12;
  s.prefs->boss_wait_time = 3.0f;
  s.prefs->first_login = 1;
  s.prefs->ResetAllData();
  EXPECT_EQ(s.prefs->mob_index, 1);
  EXPECT_EQ(s.prefs->nickname, "닉네임00");
  EXPECT_EQ(s.prefs->use_skill03, -1);
  EXPECT_EQ(s.prefs->boss_wait_time, 9999.0f);
  EXPECT_EQ(s.prefs->first_login, 0);
  EXPECT_EQ(store.GetInt("mob_index", 0), 1);
  EXPECT_EQ(store.GetString("nickname", ""), "닉네임00");
  EXPECT_EQ(s.registry->player_data.level, 77);
  // The reset's save includes the records, so the stored text must read back with the level set
  // above, not the level of a new player.
  auto stored = Serialization::FromString<PlayerData>(store.GetString(kPlayerDataKey, ""));
  ASSERT_TRUE(stored) << stored.error().reason;
  EXPECT_EQ(stored->level, 77);
}

TEST_F(PrefsDatabaseTest, TheAppAboutToEndSavesEverything) {
  engine::InMemoryStore& store = UseMemoryStore();
  SaveScene s;
  s.prefs->time_attack_record = 14;
  s.scene.NotifyQuit();
  EXPECT_EQ(store.GetInt("time_attack_record", 0), 14);
  EXPECT_TRUE(store.HasKey(kInventoryDataKey));
}

TEST_F(PrefsDatabaseTest, AReturningPlayersRecordsAreNotWrittenOverBeforeTheyAreLoaded) {
  // The app ends before the start-up has loaded the records: the scalars are saved, the stored
  // records stay as they were.
  engine::InMemoryStore& store = UseMemoryStore();
  store.SetInt("first_login", 1);
  store.SetString(kPlayerDataKey, "stored before");
  // SaveScene is not used because its frame would run the start-up that loads the records. Ending
  // the build is enough to load the scalars, which is why marget_time is saved at quit.
  engine::Scene scene;
  scene.BeginBuild();
  PrefsDatabase& prefs = scene.CreateObject("PrefsDatabase").AddComponent<PrefsDatabase>();
  testing::AddRegistry(scene.CreateObject("DataManager"));
  scene.EndBuild();
  prefs.marget_time = 4.0f;
  scene.NotifyQuit();
  EXPECT_EQ(store.GetFloat("marget_time", 0), 4.0f);
  EXPECT_EQ(store.GetString(kPlayerDataKey, ""), "stored before");
  EXPECT_FALSE(store.HasKey(kInventoryDataKey));
}

TEST_F(PrefsDatabaseTest, ALaterHolderBecomesTheInstanceAndALeavingOneClearsOnlyItself) {
  UseMemoryStore();
  engine::Scene scene;
  scene.BeginBuild();
  auto& first_object = scene.CreateObject("First");
  PrefsDatabase& first = first_object.AddComponent<PrefsDatabase>();
  scene.EndBuild();
  EXPECT_TRUE(PrefsDatabase::instance.Is(&first));
  scene.BeginBuild();
  PrefsDatabase& second = scene.CreateObject("Second").AddComponent<PrefsDatabase>();
  scene.EndBuild();
  EXPECT_TRUE(PrefsDatabase::instance.Is(&second));
  // The removal is carried out by the next Tick. By then instance points at second, so the leaving
  // holder must find that instance is not itself and let it be.
  first_object.Remove();
  scene.Tick(1.0f / 60);
  EXPECT_TRUE(PrefsDatabase::instance.Is(&second));
}

}  // namespace
}  // namespace dotori

namespace dotori {
namespace {

TEST(SaveStateDumpTest, TheStateDumpShowsTheRecordsAndTheSettings) {
  testing::StorageReset reset;
  testing::UseMemoryStore();
  {
    // The scene lives in an inner block so that it is destroyed while the store stays open; the
    // second dump then has just the store to read.
    testing::SaveScene s;
    s.prefs->nickname = "닉네임55";
    s.prefs->effect_sound = 0.7f;
    s.registry->player_data.level = 33;
    const nlohmann::json state = engine::StateDump::Collect();
    EXPECT_EQ(state["settings"]["nickname"], "닉네임55");
    // 0.7f widened to double is about 0.69999999, not 0.7, so this holds only if the dump writes
    // the short decimal form of the float.
    EXPECT_EQ(state["settings"]["effect_sound"], 0.7);
    EXPECT_EQ(state["settings"].size(), 26u);
    EXPECT_EQ(state["records"]["player_data"]["level"], 33);
    EXPECT_EQ(state["records"]["skill_data"].size(), 15u);
    s.prefs->SaveAllData();
  }
  // With the scene gone the settings come from the store, and there are no records.
  const nlohmann::json state = engine::StateDump::Collect();
  EXPECT_EQ(state["settings"]["nickname"], "닉네임55");
  EXPECT_TRUE(state["records"].is_null());
}

}  // namespace
}  // namespace dotori
