/*
 * Changes the field and the settings through their windows, starts the game again on the same save
 * and checks that the choices are still there. The first-launch script must run before the window
 * clicks, since it puts the tutorial and the update gift out of the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "hunt_script.h"
#include "persistence/prefs_database.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "scenario_fixture.h"

namespace dotori::scenario {
namespace {

constexpr const char* kMap = "Canvas/Popups/MapPopup/Content/";
constexpr const char* kSetting = "Canvas/Popups/SettingPopup/Content/";

// The map window moves the field to another kind and level over the real save database, and a
// restart of the game finds the field there.
TEST_F(ScenarioTest, AMapChoiceIsStillTheFieldAfterARestart) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0) << script_errors().front();
  // The entry named 5 selects kind 5, and three clicks on the next-level button take the level
  // index from 0 to 3.
  std::string script = "click Canvas/Hud/MenuButtons/MapButton\nwait 0.3\nclick " + std::string(kMap) +
                       "KindList/Content/5\nwait 0.1\n";
  for (int i = 0; i < 3; ++i) script += "click " + std::string(kMap) + "NextLvButton\nwait 0.1\n";
  script += "click " + std::string(kMap) + "SaveButton\nwait 0.5\n";
  ASSERT_EQ(Play(script), 0) << script_errors().front();
  EXPECT_EQ(GameManager::instance->mob_index, 5);
  EXPECT_EQ(GameManager::instance->mob_level_index, 3);
  // The scene goes without a save on quitting, so the choice must already be stored by now.
  DropSceneWithoutQuitting();
  OpenSave();
  Load();
  RunFor(1.5);
  EXPECT_EQ(GameManager::instance->mob_index, 5);
  EXPECT_EQ(GameManager::instance->mob_level_index, 3);
  EXPECT_EQ(GameManager::instance->map_mob_info.find("(Lv.30)") != std::string::npos, true)
      << GameManager::instance->map_mob_info;
}

// The settings window's volumes and nickname survive a restart.
TEST_F(ScenarioTest, TheSettingsSurviveARestart) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0) << script_errors().front();
  ASSERT_EQ(Play("click Canvas/Hud/MenuButtons/SettingButton\nwait 0.3\n"), 0);
  Find(std::string(kSetting) + "BgmSlider")->GetComponent<engine::Slider>()->SetValue(0.25f);
  Find(std::string(kSetting) + "EffectSlider")->GetComponent<engine::Slider>()->SetValue(0.0f);
  ASSERT_EQ(Play("click " + std::string(kSetting) + "NickInput\nwait 0.1\n"), 0);
  auto* input = Find(std::string(kSetting) + "NickInput")->GetComponent<engine::TextInput>();
  // Typed text needs the field focused. Clearing it first makes the typed name replace the old one
  // instead of joining it.
  ASSERT_TRUE(input->focused());
  input->SetText("");
  ASSERT_EQ(Play("type 다람쥐\nwait 0.1\npress Enter\nwait 0.1\n"), 0);
  EXPECT_EQ(PrefsDatabase::instance->nickname, "다람쥐");
  Restart();
  RunFor(0.5);
  EXPECT_FLOAT_EQ(PrefsDatabase::instance->bgm_sound, 0.25f);
  // Zero is a real setting here and must not come back as a default.
  EXPECT_FLOAT_EQ(PrefsDatabase::instance->effect_sound, 0.0f);
  EXPECT_EQ(PrefsDatabase::instance->nickname, "다람쥐");
}

}  // namespace
}  // namespace dotori::scenario
