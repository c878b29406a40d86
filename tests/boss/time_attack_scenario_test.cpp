// A whole time attack headless, with the real save database and scripted clicks: the player enters
// it from the boss window, switches the automatic attacks on beside the target, and lets the ten
// minutes run out. The stage reached is stored as the record and, back on the field, shows on the
// HUD's experience-bonus line, also after a restart.
#include <gtest/gtest.h>

#include <string>

#include "boss/time_attack_controller.h"
#include "boss/time_attack_ui.h"
#include "boss/boss_names.h"
#include "field/field_names.h"
#include "persistence/prefs_database.h"
#include "platform/ui/label.h"
#include "scene/hunt_script.h"
#include "scene/main_scene_paths.h"
#include "scene/scenario_fixture.h"
#include "shell/game_manager.h"

namespace dotori::scenario {
namespace {

constexpr const char* kEnterTimeAttack =
    "click Canvas/Hud/MenuButtons/BossButton\nwait 0.3\n"
    "click Canvas/Popups/BossPopup/Content/BossChoice5\nwait 0.2\n"
    "click Canvas/Popups/BossPopup/Content/EnterButton\nwait 0.5\n";

class TimeAttackScenarioTest : public ScenarioTest {
 protected:
  TimeAttackController* Target() {
    return Find(field_names::kMobFolder)->GetComponentInChildren<TimeAttackController>();
  }
  std::string BonusLine(int line) {
    return Find(std::string(paths::kHud) + "/" + paths::kBonusExpLines + "/Line" + std::to_string(line))
        ->GetComponent<engine::Label>()
        ->text();
  }
};

TEST_F(TimeAttackScenarioTest, TenMinutesOfAutomaticAttacksStoreTheStageReachedAndTheHudShowsIt) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  RunFor(1.0);
  EXPECT_EQ(BonusLine(1), "타임어택 추가 EXP : +0%");
  ASSERT_EQ(Play(kEnterTimeAttack), 0) << (script_errors().empty() ? "" : script_errors()[0]);
  ASSERT_TRUE(GameManager::time_attack_mode);
  const double started = Now() - 0.5;

  RunFor(static_cast<double>(TimeAttackUi::kTargetDelay));
  ASSERT_NE(Target(), nullptr) << "the target is out after three seconds";
  // Strong enough for a few stages in ten minutes, far from all eighty.
  Player().offence_power = 2000;
  // Beside the target, facing it; the character is never moved in a time attack.
  const float target_x = Target()->gameObject().position().x;
  Find(field_names::kPlayer)->SetPosition({target_x - 1.5f, -3.2f});
  ASSERT_EQ(Play("hold Right\nwait 0.05\nrelease Right\nclick Canvas/Hud/AutoButton\nwait 0.1\n"), 0);
  ASSERT_TRUE(GameManager::instance->auto_play) << "the auto button switches the attacks on";

  int stage = 1;
  while (GameManager::time_attack_mode && Now() - started < 610.0) {
    stage = GameManager::instance->time_attack_stage;
    Frame();
  }
  ASSERT_FALSE(GameManager::time_attack_mode) << "the run ends by itself";
  EXPECT_NEAR(Now() - started, 600.0, 0.1) << "after ten minutes";
  RecordProperty("stage_reached", stage);
  EXPECT_GE(stage, 4) << "the automatic attacks cleared stages";
  EXPECT_LT(stage, 80);
  EXPECT_EQ(PrefsDatabase::instance->time_attack_record, stage);
  EXPECT_EQ(StoredSave()["settings"]["time_attack_record"].get<int>(), stage);

  // Back on the field, the record pays one point of experience per stage, and the HUD says so.
  RunFor(0.5);
  EXPECT_FALSE(GameManager::time_attack_mode);
  EXPECT_EQ(Target(), nullptr);
  const std::string shown = "타임어택 추가 EXP : +" + std::to_string(stage) + "%";
  EXPECT_EQ(BonusLine(1), shown);

  Restart();
  RunFor(0.5);
  EXPECT_EQ(BonusLine(1), shown) << "kept across a restart";
}

}  // namespace
}  // namespace dotori::scenario
