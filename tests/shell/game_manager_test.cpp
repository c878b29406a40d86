/*
 * Drives GameManager through the loaded main scene and compares its fields, the map label and the
 * stored settings with expected values. A test puts settings in the store or sets the static run
 * flags, calls Load so that the manager picks them up, then advances frames and reads the results.
 * The map text is composed only about one second after a load, so tests of it run the clock past
 * that point. Minutes of play are counted in DataManager's record data, while the running seconds
 * stay in the manager.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "../scene/main_scene_fixture.h"
#include "persistence/prefs_database.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "shell/game_manager.h"

namespace dotori::testing {
namespace {

// The helpers go through the singletons and scene objects of the current load, so each test calls
// Load before using them. KindName looks the code up with at(), so the code must exist in the kind
// table.
class GameManagerTest : public MainSceneTest {
 protected:
  GameManager& game() { return *GameManager::instance; }
  std::string MapLabel() { return Object(paths::kMapInfo).GetComponent<engine::Label>()->text(); }
  std::string KindName(int code) { return DataManager::instance->mob_default_dict.at(code).name; }
};

TEST_F(GameManagerTest, StartsFromTheStoredKindAndLevelWithItsLevelList) {
  store().SetInt("mob_index", 13);
  store().SetInt("mob_level", 14);
  Load();
  EXPECT_EQ(game().mob_index, 13);
  EXPECT_EQ(game().mob_level_index, 14);
  // Seventeen levels fill a list of twenty, and the last three entries stay 0. The stored index 14
  // therefore means level 140.
  const std::array<int, 20> levels{1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 0, 0, 0};
  EXPECT_EQ(game().level_list, levels);
  EXPECT_TRUE(game().player_life);
  EXPECT_FALSE(game().auto_play);
  EXPECT_FALSE(game().boss_life);
  EXPECT_EQ(game().secret_rate, 5);
  EXPECT_EQ(game().time_attack_stage, 1);
  EXPECT_TRUE(services().ScreenKeptAwake());
}

TEST_F(GameManagerTest, AFreshInstallHuntsKindOneAtLevelOne) {
  Load();
  RunFor(1.1f);
  EXPECT_EQ(game().map_mob_info, KindName(1) + "\n(Lv.1)");
  EXPECT_EQ(MapLabel(), game().map_mob_info);
}

TEST_F(GameManagerTest, MapInfoIsShownOneSecondAfterLoadNotAtOnce) {
  store().SetInt("mob_index", 7);
  store().SetInt("mob_level", 5);
  Load();
  Frame();
  EXPECT_EQ(MapLabel(), "");
  // One frame plus 0.95 s is about 0.97 s, still short of the second. The further 0.1 s crosses
  // it, and level index 5 reads as level 50.
  RunFor(0.95f);
  EXPECT_EQ(MapLabel(), "");
  EXPECT_EQ(game().map_mob_info, "");
  RunFor(0.1f);
  EXPECT_EQ(MapLabel(), KindName(7) + "\n(Lv.50)");
}

TEST_F(GameManagerTest, BossFightsShowTheirModeLabel) {
  // Indices 5 and -1 lie just outside the five named modes and must give empty brackets.
  const std::vector<std::pair<int, std::string>> modes{
      {0, "이지 모드"}, {1, "노말 모드"}, {2, "하드 모드"}, {3, "카오스 모드"}, {4, "설마 잡겠어 모드"}, {5, ""}, {-1, ""},
  };
  for (const auto& [index, label] : modes) {
    SCOPED_TRACE(index);
    GameManager::boss_mode = true;
    GameManager::boss_index = index;
    Load();
    RunFor(1.05f);
    EXPECT_EQ(MapLabel(), "SCV 보스\n(" + label + ")");
  }
}

TEST_F(GameManagerTest, ATimeAttackRunShowsTheFieldText) {
  store().SetInt("mob_index", 2);
  GameManager::time_attack_mode = true;
  // The boss index is set but boss_mode is not, so the label must ignore it and show the hunted
  // kind.
  GameManager::boss_index = 3;
  Load();
  RunFor(1.05f);
  EXPECT_EQ(MapLabel(), KindName(2) + "\n(Lv.1)");
}

TEST_F(GameManagerTest, ALevelIndexOutsideTheListShowsNoLevel) {
  // A stored one is refused as damage when the settings load; the label still guards its lookup.
  Load();
  // The index is changed after Load but before the label is composed, so the lookup sees 99
  // against a list of twenty.
  game().mob_level_index = 99;
  RunFor(1.05f);
  EXPECT_EQ(MapLabel(), KindName(1) + "\n(Lv.)");
}

TEST_F(GameManagerTest, PlayTimeCountsAWholeMinuteAndDropsTheRest) {
  Load();
  Frame();
  const int minutes = DataManager::instance->record_data.play_time;
  game().play_time = 59.95f;
  Frame();  // 1/60 s: still short of the minute
  EXPECT_EQ(DataManager::instance->record_data.play_time, minutes);
  EXPECT_GT(game().play_time, 59.95f);
  // 59.95 + 0.017 + 0.1 is about 60.07. The minute is counted and the 0.07 s is thrown away, not
  // carried over.
  scene().Tick(0.1f);  // crosses 60 s by about 0.07 s
  EXPECT_EQ(DataManager::instance->record_data.play_time, minutes + 1);
  EXPECT_EQ(game().play_time, 0.0f);
}

TEST_F(GameManagerTest, PlayTimeReachingExactlySixtySecondsCounts) {
  Load();
  Frame();
  const int minutes = DataManager::instance->record_data.play_time;
  // The sum lands on 60 itself, so this fails if the minute needs more than 60 s.
  game().play_time = 60.0f - 0.1f;
  scene().Tick(0.1f);
  EXPECT_EQ(DataManager::instance->record_data.play_time, minutes + 1);
  EXPECT_EQ(game().play_time, 0.0f);
}

TEST_F(GameManagerTest, RunFlagsSurviveAReload) {
  Load();
  GameManager::boss_mode = true;
  GameManager::boss_index = 2;
  game().player_life = false;
  // This index is changed only in the instance and never stored, so the reload goes back to 0,
  // while the static flags keep their values.
  game().mob_level_index = 3;
  Load();
  EXPECT_TRUE(GameManager::boss_mode);
  EXPECT_EQ(GameManager::boss_index, 2);
  EXPECT_TRUE(game().player_life);
  EXPECT_EQ(game().mob_level_index, 0);
}

TEST_F(GameManagerTest, SaveAllDataWritesTheStoredSettings) {
  Load();
  Frame();
  PrefsDatabase::instance->nickname = "저장확인";
  game().SaveAllData();
  EXPECT_EQ(store().GetString("nickname", ""), "저장확인");
}

}  // namespace
}  // namespace dotori::testing
