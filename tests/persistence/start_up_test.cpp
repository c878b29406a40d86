// The start-up of the game scene: first launch against returning launch, the ready signal two
// seconds later, the update gift five seconds after start and the autosave every ten seconds.
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "persistence/serialization.h"
#include "platform/core/random.h"
#include "sample_saves.h"
#include "start_up_scene.h"

namespace dotori {
namespace {

using testing::Find;
using testing::RunFor;

// The scene is registered but not loaded, so a test can first fill the store and subscribe to the
// events that start-up raises.
class StartUpTest : public ::testing::Test {
 protected:
  // The store's initializer uses folder.path(), so folder has to stay declared before store.
  StartUpTest() : store(testing::UseMemoryStore(folder.path())) { testing::RegisterStartUpScene(); }
  // The random override and boss_mode are static and would otherwise carry over into the next
  // test.
  ~StartUpTest() override {
    engine::Random::ClearOverride();
    GameManager::boss_mode = false;
  }

  void Load() { ASSERT_TRUE(scene.Load(testing::kStartUpScene)); }

  // A returning player's save with these records.
  void StoreSave(const testing::SaveRecords& save) {
    // This flag is all that StoreSave adds to StoreRecords, which leaves first_login as it was.
    store.SetInt("first_login", 1);
    StoreRecords(save);
  }

  void StoreRecords(const testing::SaveRecords& save) {
    store.SetString(kPlayerDataKey, *Serialization::ToString(save.player));
    store.SetString(kInventoryDataKey, *Serialization::ToString(save.inventory));
    store.SetString(kRecordDataKey, *Serialization::ToString(save.record));
    store.SetString(kSkillDataKey, *Serialization::ToString(save.skills));
  }

  // Usable only once Load has created the registry.
  DataManager& registry() { return *DataManager::instance; }
  PrefsDatabase& prefs() { return *PrefsDatabase::instance; }

  testing::StorageReset reset;
  testing::TempFolder folder;
  engine::InMemoryStore& store;
  engine::Scene scene;
};

TEST_F(StartUpTest, AFirstLaunchGetsTheKitANicknameAndTheTutorialAndIsSaved) {
  // Each integer draw answers its lower bound plus 7, so the nickname ending in 07 also shows that
  // its range starts at 0.
  engine::Random::SetOverride({[](int a, int) { return a + 7; }, nullptr});
  int tutorials = 0;
  const auto id = FirstConnectionManager::OpenTutorial.Subscribe([&] { ++tutorials; });
  Load();
  scene.Tick(testing::kFrame);
  // The event is static and the handler refers to a local counter, so it must be removed before
  // the test ends.
  FirstConnectionManager::OpenTutorial.Unsubscribe(id);

  EXPECT_EQ(tutorials, 1);
  const InventoryData& inventory = registry().inventory_data;
  ASSERT_EQ(inventory.equip_list.size(), 1u);
  EXPECT_EQ(inventory.equip_list[0].code, 5001);
  EXPECT_TRUE(inventory.equip_list[0].is_equip);
  ASSERT_TRUE(inventory.equip_list[0].potential_data.has_value());
  EXPECT_EQ(inventory.equip_weapon_index, 0);
  // The keys are compared in the order they were added, which is not sorted.
  EXPECT_EQ(inventory.item_dict.Keys(), (std::vector<std::int32_t>{4, 5, 1}));
  EXPECT_EQ(inventory.item_dict.at(4).count, 5);
  EXPECT_EQ(inventory.item_dict.at(5).count, 5);
  EXPECT_EQ(inventory.item_dict.at(1).count, 10);
  EXPECT_EQ(prefs().nickname, "닉네임07");
  EXPECT_EQ(store.GetString("nickname", ""), "닉네임07");
  // The first launch is already saved but not yet marked as done; the flag turns to 1 two seconds
  // after start.
  EXPECT_EQ(store.GetInt("first_login", -1), 0);
  auto saved = Serialization::FromString<InventoryData>(store.GetString(kInventoryDataKey, ""));
  ASSERT_TRUE(saved);
  EXPECT_TRUE(*saved == inventory);
}

TEST_F(StartUpTest, TheNicknameRunsFromZeroZeroToNinetyNine) {
  Load();
  scene.Tick(testing::kFrame);
  // No override is set here, so only the shape can be checked: exactly two digits.
  EXPECT_TRUE(std::regex_match(prefs().nickname, std::regex("닉네임[0-9]{2}"))) << prefs().nickname;
  FirstConnectionManager& start = *Find<FirstConnectionManager>(scene, "FirstConnectionManager");
  for (int drawn : {0, 5, 99}) {
    engine::Random::SetOverride({[drawn](int, int) { return drawn; }, nullptr});
    // Calling the reward directly draws a new nickname without loading the scene again. The values
    // cover the lower end, a single digit that needs its leading zero (5 gives 05) and the upper
    // end.
    start.FirstReward();
    EXPECT_EQ(prefs().nickname, "닉네임" + std::string(drawn < 10 ? "0" : "") + std::to_string(drawn));
  }
}

TEST_F(StartUpTest, TheKitGivenAgainAppendsTheWeaponAndLeavesPotionStacksAlone) {
  Load();
  scene.Tick(testing::kFrame);
  // With 2 left, a stack set back to 5 or raised to 7 would both show.
  registry().inventory_data.item_dict.at(4).count = 2;
  // Cleared so that the flag checked below can only belong to the appended weapon.
  registry().inventory_data.equip_list[0].is_equip = false;
  Find<FirstConnectionManager>(scene, "FirstConnectionManager")->FirstReward();
  const InventoryData& inventory = registry().inventory_data;
  ASSERT_EQ(inventory.equip_list.size(), 2u);
  EXPECT_TRUE(inventory.equip_list[1].is_equip);
  EXPECT_EQ(inventory.equip_weapon_index, 0);
  EXPECT_EQ(inventory.item_dict.at(4).count, 2);
}

TEST_F(StartUpTest, TwoSecondsAfterStartTheFirstLoginIsKeptAndTheFiguresAreRecomputed) {
  int sprites = 0;
  std::vector<std::int32_t> attack_when_raised;
  const auto a = FirstConnectionManager::EquipSpriteLoad.Subscribe([&] { ++sprites; });
  // The handler reads the registry at the moment of the event, and the list's size tells how often
  // it was raised.
  const auto b = FirstConnectionManager::InitEquip.Subscribe(
      [&] { attack_when_raised.push_back(DataManager::instance->player_data.offence_power); });
  Load();
  // 1.9 s is 114 frames and the 0.2 s below another 12, so the two checks stand at 1.9 and 2.1 s,
  // on either side of the two-second mark.
  RunFor(scene, 1.9f);
  EXPECT_EQ(sprites, 0);
  EXPECT_TRUE(attack_when_raised.empty());
  EXPECT_EQ(store.GetInt("first_login", -1), 0);
  RunFor(scene, 0.2f);
  FirstConnectionManager::EquipSpriteLoad.Unsubscribe(a);
  FirstConnectionManager::InitEquip.Unsubscribe(b);
  EXPECT_EQ(sprites, 1);
  ASSERT_EQ(attack_when_raised.size(), 1u);
  EXPECT_EQ(prefs().first_login, 1);
  EXPECT_EQ(store.GetInt("first_login", -1), 1);
  // CalculateStat heard InitEquip before this test's handler: the worn weapon counts.
  EXPECT_GT(registry().player_data.offence_power, 0);
}

TEST_F(StartUpTest, AReturningLaunchReplacesTheRecordsBeforeInitEquipAndGetsNoKit) {
  testing::SaveRecords save = testing::LargeSave(3, 2);
  save.player.level = 150;
  save.player.my_str = 40;
  // The stored record lacks skill 15, as a save from before that skill would. Loading has to add
  // it back from the catalog, and before InitEquip is raised.
  save.skills.Remove(15);
  StoreSave(save);
  int tutorials = 0;
  const auto t = FirstConnectionManager::OpenTutorial.Subscribe([&] { ++tutorials; });
  // Lists rather than single values: comparing with a one-element list also proves that the event
  // came exactly once.
  std::vector<std::size_t> pieces_when_raised;
  std::vector<std::int32_t> level_when_raised;
  std::vector<bool> skill15_when_raised;
  const auto id = FirstConnectionManager::InitEquip.Subscribe([&] {
    pieces_when_raised.push_back(DataManager::instance->inventory_data.equip_list.size());
    level_when_raised.push_back(DataManager::instance->player_data.level);
    skill15_when_raised.push_back(DataManager::instance->skill_data.ContainsKey(15));
  });
  Load();
  // Long enough to pass the two-second mark at which InitEquip is raised.
  RunFor(scene, 2.1f);
  FirstConnectionManager::InitEquip.Unsubscribe(id);
  FirstConnectionManager::OpenTutorial.Unsubscribe(t);

  EXPECT_EQ(tutorials, 0);
  EXPECT_EQ(pieces_when_raised, std::vector<std::size_t>{3});
  EXPECT_EQ(level_when_raised, std::vector<std::int32_t>{150});
  EXPECT_EQ(skill15_when_raised, std::vector<bool>{true});
  EXPECT_EQ(registry().inventory_data.item_dict.size(), 2u);
  // Recomputed from the loaded record's 40 invested points, not the new record's none.
  EXPECT_GE(registry().player_data.sum_str, 40);
}

TEST_F(StartUpTest, TheAutosaveFiresJustPastTenSecondsOfFixedTimeAndStartsAgainFromZero) {
  // The gift at five seconds commits as well and would be counted as an autosave.
  store.SetInt("update_reward_v35", 1);  // no gift saves in between
  Load();
  RunFor(scene, 3.0f);  // past the start-up saves
  std::vector<double> autosaves;
  // Taken after the start-up saves, so each later rise in the count is an autosave.
  int commits = store.commit_count();
  // 25 seconds leave room for the saves near 10 and 20 but not for a third near 30.
  while (engine::Time::FixedTime() < 25.0) {
    scene.Tick(testing::kFrame);
    if (store.commit_count() != commits) {
      commits = store.commit_count();
      autosaves.push_back(engine::Time::FixedTime());
    }
  }
  // 500 steps of 0.02 s add up, in single precision, to a little more than 10.
  const double half_step = 0.5 * static_cast<double>(engine::Time::kFixedStep);
  // The tolerance is half a step, 0.01 s, so a save one step early or late, at 9.98 or 10.02,
  // fails.
  ASSERT_EQ(autosaves.size(), 2u);
  EXPECT_NEAR(autosaves[0], 10.0, half_step);
  EXPECT_NEAR(autosaves[1] - autosaves[0], 10.0, half_step);
}

TEST_F(StartUpTest, TheAutosaveWaitsUntilTheTimerIsStrictlyPastTenSeconds) {
  Load();
  scene.Tick(testing::kFrame);
  FirstConnectionManager& start = *Find<FirstConnectionManager>(scene, "FirstConnectionManager");
  // Counted after the first frame, so the first launch's own save is not mistaken for an autosave.
  const int commits = store.commit_count();
  // The timer is set by hand and FixedUpdate called directly, which tests the boundary without
  // running ten seconds of frames.
  start.time = 9.98f;
  start.FixedUpdate();  // 9.98 + 0.02 is exactly 10 in single precision
  EXPECT_EQ(start.time, 10.0f);
  EXPECT_EQ(store.commit_count(), commits);
  // This step takes the timer to about 10.02, past the limit, so it saves and returns to 0 rather
  // than to 0.02.
  start.FixedUpdate();
  EXPECT_EQ(start.time, 0.0f);  // the excess is dropped
  EXPECT_EQ(store.commit_count(), commits + 1);
}

TEST_F(StartUpTest, TheUpdateGiftAddsTenToOwnedPotionsOnlyAndIsGivenOnce) {
  // No item stacks at all, so potion 5, added below, is the only one owned and code 4 is known to
  // be absent.
  testing::SaveRecords save = testing::LargeSave(1, 0);
  ItemData potion;
  potion.code = 5;
  potion.count = 7;
  save.inventory.item_dict.Add(5, potion);
  StoreSave(save);
  Load();
  engine::GameObject& dialog = *scene.Find("V35Dialog");
  // 4.9 s and then 0.2 s more put the checks just before and just after the five-second mark: the
  // count goes from 7 to 7 + 10 = 17.
  RunFor(scene, 4.9f);
  EXPECT_FALSE(dialog.activeSelf());
  EXPECT_EQ(registry().inventory_data.item_dict.at(5).count, 7);
  RunFor(scene, 0.2f);
  EXPECT_TRUE(dialog.activeSelf());
  EXPECT_EQ(registry().inventory_data.item_dict.at(5).count, 17);
  EXPECT_FALSE(registry().inventory_data.item_dict.ContainsKey(4));
  EXPECT_EQ(prefs().update_reward_v35, 1);
  EXPECT_EQ(store.GetInt("update_reward_v35", 0), 1);
  // The stored text is read back as well, so the gift is known to be saved along with its flag; a
  // flag saved alone would lose the potions at the next load.
  auto saved = Serialization::FromString<InventoryData>(store.GetString(kInventoryDataKey, ""));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->item_dict.at(5).count, 17);

  // The next load of the scene offers nothing.
  scene.RequestLoad(testing::kStartUpScene);
  scene.Tick(testing::kFrame);
  // Past five seconds again in the rebuilt scene, where a second gift would show as 27.
  RunFor(scene, 5.5f);
  // The dialog is looked up again because the reload built a new one; the earlier reference
  // belongs to the old scene.
  EXPECT_FALSE(scene.Find("V35Dialog")->activeSelf());
  EXPECT_EQ(registry().inventory_data.item_dict.at(5).count, 17);
}

// The kit never replaces stored records: a store holding them is a returning player's, whatever
// first_login says (missing, or 0 after a first launch left within two seconds).
TEST_F(StartUpTest, StoredRecordsWithoutFirstLoginAreLoadedAndGetNoKit) {
  const testing::SaveRecords save = testing::LargeSave(5, 5);
  // "missing" has to come first: the store outlives each pass, and the first pass ends with
  // first_login stored as 1.
  for (const char* first_login : {"missing", "zero"}) {
    SCOPED_TRACE(first_login);
    StoreRecords(save);
    // Puts the flag back to 0 over the 1 left by the pass before.
    if (std::string(first_login) == "zero") store.SetInt("first_login", 0);
    int tutorials = 0;
    const auto id = FirstConnectionManager::OpenTutorial.Subscribe([&] { ++tutorials; });
    Load();
    scene.Tick(testing::kFrame);
    FirstConnectionManager::OpenTutorial.Unsubscribe(id);
    EXPECT_EQ(tutorials, 0);
    EXPECT_TRUE(prefs().records_loaded());
    // A kit would have appended a weapon and changed this inventory, so equality rules it out.
    EXPECT_TRUE(registry().inventory_data == save.inventory);
    EXPECT_FALSE(SaveProblem::Active());
    EXPECT_FALSE(SaveOutcome::LossNoted());
    // Running past two seconds lets start-up store first_login as 1; the stored inventory must
    // come through that save unchanged.
    RunFor(scene, 2.1f);
    EXPECT_EQ(store.GetInt("first_login", -1), 1);
    auto kept = Serialization::FromString<InventoryData>(store.GetString(kInventoryDataKey, ""));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(*kept == save.inventory);
  }
}

}  // namespace
}  // namespace dotori
