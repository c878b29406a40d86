/*
 * Puts a player's settings well away from their defaults, then drives the reset button and its
 * question through scripts. PlayAWhile builds that state and must run first, because it also
 * records the level and the equipment count that the reset has to leave alone. Saying yes is
 * checked twice, straight after the reload and again after a restart; the other tests cover
 * refusing and resetting during a boss fight.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "hunt_script.h"
#include "persistence/prefs_database.h"
#include "scenario_fixture.h"
#include "scene/main_scene_paths.h"

namespace dotori::scenario {
namespace {

// Ends with a newline so that the next click can be appended directly.
const std::string kOpenSettings = "click Canvas/Hud/MenuButtons/SettingButton\nwait 0.3\n";
const std::string kResetButton = "Canvas/Popups/SettingPopup/Content/" + std::string(paths::kResetDataButton);
const std::string kResetDialog = std::string(paths::kDialogs) + "/" + paths::kResetDataDialog;

// Every stored setting as the reset leaves it.
nlohmann::json ResetSettings() {
  // Each pair starts with a string, so nlohmann::json builds an object. It is compared whole, so a
  // stored key added or dropped fails the test too. first_login is 0 because the comparison comes
  // before the next start-up's mark is stored.
  return {{"first_login", 0},
          {"exp_rate", 1.0},
          {"gold_rate", 1.0},
          {"drop_rate", 1.0},
          {"mob_index", 1},
          {"mob_level", 0},
          {"equip_potion_code", 0},
          {"buff_time01", 0.0},
          {"buff_time02", 0.0},
          {"buff_use01", 0},
          {"buff_use02", 0},
          {"bgm_sound", 0.5},
          {"effect_sound", 0.7},
          {"boss_wait_time", 9999.0},
          {"boss_wait_time2", 9999.0},
          {"boss_wait_time3", 9999.0},
          {"boss_wait_time4", 9999.0},
          {"boss_wait_time5", 9999.0},
          {"marget_time", 0.0},
          {"time_attack_record", 0},
          {"nickname", "닉네임00"},
          {"rebirth_count", 0},
          {"use_skill01", -1},
          {"use_skill02", -1},
          {"use_skill03", -1},
          {"update_reward_v35", 0}};
}

class ResetDataTest : public ScenarioTest {
 protected:
  // A player some way into the game: a name, quiet music, another hunting ground, a skill and a
  // potion in their slots, a running drop potion, the magnet cooling down, a rebirth, a
  // time-attack record.
  void PlayAWhile() {
    Load();
    ASSERT_EQ(Play(kFirstLaunchScript), 0) << script_errors().front();
    ASSERT_EQ(Play("press S\nwait 0.2\n"), 0);
    PrefsDatabase& prefs = *PrefsDatabase::instance;
    prefs.nickname = "다람쥐";
    prefs.bgm_sound = 0.1f;
    prefs.mob_index = 5;
    prefs.mob_level = 3;
    prefs.use_skill01 = 9;
    prefs.equip_potion_code = 1;
    prefs.rebirth_count = 2;
    prefs.time_attack_record = 7;
    // The values above were only set in memory; this stores them, so the reset has something to
    // undo in the save.
    prefs.SaveAllData();
    ASSERT_EQ(Play("click Canvas/Hud/buff button01\nwait 0.2\n"), 0) << script_errors().back();
    // Without a running potion the later check that buff_use01 is 0 would prove nothing.
    ASSERT_EQ(prefs.buff_use01, 1);
    level_ = Player().level;
    equipment_ = Inventory().equip_list.size();
  }

  // Set after the first round of the cancel test, so the later round loads the stored game instead
  // of playing the first launch again.
  bool scene_loaded_ = false;
  int level_ = 0;
  std::size_t equipment_ = 0;
};

// Yes resets every stored setting and loads the field afresh; the records stay, and a restart
// finds it all so.
TEST_F(ResetDataTest, YesResetsEverySettingKeepsTheRecordsAndSurvivesARestart) {
  PlayAWhile();
  const int loads = scene().LoadCount();
  ASSERT_EQ(Play(kOpenSettings + "click " + kResetButton + "\nwait 0.2\n"), 0) << script_errors().back();
  ASSERT_TRUE(Shown(kResetDialog));
  EXPECT_EQ(PrefsDatabase::instance->nickname, "다람쥐") << "the question alone changes nothing";

  ASSERT_EQ(Play("click " + kResetDialog + "/" + paths::kOkButton + "\nwait 0.1\n"), 0) << script_errors().back();
  EXPECT_EQ(scene().LoadCount(), loads + 1);
  EXPECT_EQ(StoredSave()["settings"], ResetSettings());
  EXPECT_FALSE(Shown(kResetDialog));
  EXPECT_EQ(GameManager::instance->mob_index, 1);
  EXPECT_EQ(GameManager::instance->mob_level_index, 0);
  EXPECT_EQ(Player().level, level_);
  EXPECT_EQ(Inventory().equip_list.size(), equipment_);

  // Gives the reloaded scene time for its start-up, which sets first_login back to 1, before the
  // game is restarted.
  RunFor(3.0);
  Restart();
  RunFor(0.5);
  const PrefsDatabase& prefs = *PrefsDatabase::instance;
  EXPECT_EQ(prefs.nickname, "닉네임00");
  EXPECT_FLOAT_EQ(prefs.bgm_sound, 0.5f);
  EXPECT_EQ(prefs.mob_index, 1);
  EXPECT_EQ(prefs.use_skill01, -1);
  EXPECT_EQ(prefs.equip_potion_code, 0);
  EXPECT_EQ(prefs.buff_use01, 0);
  EXPECT_FLOAT_EQ(prefs.drop_rate, 1.0f);
  EXPECT_EQ(prefs.rebirth_count, 0);
  EXPECT_EQ(prefs.time_attack_record, 0);
  EXPECT_EQ(prefs.first_login, 1) << "the start-up after the reset marks the first login done again";
  EXPECT_EQ(Player().level, level_);
  EXPECT_EQ(Inventory().equip_list.size(), equipment_);
  EXPECT_FALSE(Shown(std::string(paths::kDialogs) + "/" + paths::kTutorialPopup));
}

// Cancel (or Back) closes the question and nothing else happens.
TEST_F(ResetDataTest, CancelOrBackChangesNothing) {
  // Both elements are std::string because a braced list in a range-for needs one element type.
  for (const std::string& answer : {"click " + kResetDialog + "/" + paths::kCloseButton, std::string("press Escape")}) {
    SCOPED_TRACE(answer);
    if (scene_loaded_) {
      Load();
      // Past the loading panel over the HUD.
      RunFor(3.2);
    } else {
      PlayAWhile();
      scene_loaded_ = true;
    }
    const int loads = scene().LoadCount();
    const nlohmann::json before = StoredSave()["settings"];
    ASSERT_EQ(Play(kOpenSettings + "click " + kResetButton + "\nwait 0.2\n" + answer + "\nwait 0.2\n"), 0)
        << script_errors().back();
    EXPECT_FALSE(Shown(kResetDialog));
    EXPECT_TRUE(Shown(std::string(paths::kPopups) + "/" + paths::kSettingPopup));
    EXPECT_EQ(scene().LoadCount(), loads);
    const nlohmann::json after = StoredSave()["settings"];
    // Only settings that should hold still are compared. Timers such as buff_time01 are left out,
    // since a running potion's time can move on between the two readings.
    for (const char* key : {"nickname", "bgm_sound", "mob_index", "mob_level", "use_skill01", "equip_potion_code",
                            "buff_use01", "rebirth_count", "time_attack_record", "first_login"}) {
      EXPECT_EQ(after[key], before[key]) << key;
    }
    EXPECT_EQ(PrefsDatabase::instance->nickname, "다람쥐");
    // The next round loads the save as this one left it, so a name lost by the first answer would
    // show up there as well.
    DropSceneWithoutQuitting();
    OpenSave();
  }
}

// From a boss fight the reset leads back to the field.
TEST_F(ResetDataTest, AResetInABossFightLoadsTheField) {
  PlayAWhile();
  // The mode is static, so setting it before Load makes the reloaded scene a boss fight.
  GameManager::boss_mode = true;
  GameManager::boss_index = 0;
  Load();
  // Past the loading panel over the HUD.
  RunFor(3.2);
  // Makes sure the fight is on; otherwise the checks after the reset would pass without it.
  ASSERT_TRUE(GameManager::boss_mode);
  ASSERT_EQ(Play(kOpenSettings + "click " + kResetButton + "\nwait 0.2\nclick " + kResetDialog + "/" +
                 paths::kOkButton + "\nwait 0.5\n"),
            0)
      << script_errors().back();
  EXPECT_FALSE(GameManager::boss_mode);
  EXPECT_FALSE(GameManager::time_attack_mode);
  // 보스 means boss; npos says that the map text no longer holds the word.
  EXPECT_EQ(GameManager::instance->MapInfoText().find("보스"), std::string::npos)
      << GameManager::instance->MapInfoText();
}

}  // namespace
}  // namespace dotori::scenario
