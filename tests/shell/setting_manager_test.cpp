/*
 * Exercises the settings window: volume sliders, nickname field, link buttons and quitting. Each
 * change made through a control must reach the preferences object at once, and the tests then load
 * the scene again over the same store to see what was really saved. Sounds and opened links are
 * read back from the fixture's recording devices.
 */
#include <gtest/gtest.h>

#include <string>

#include "../scene/main_scene_fixture.h"
#include "persistence/prefs_database.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "scene/main_scene_paths.h"
#include "shell/audio_clip_names.h"
#include "shell/audio_manager.h"
#include "shell/build_config.h"
#include "shell/popup_ui_manager.h"

namespace dotori::testing {
namespace {

const std::string kWindow = std::string(paths::kPopups) + "/" + paths::kSettingPopup;

class SettingTest : public MainSceneTest {
 protected:
  void SetUp() override {
    Load();
    Frame();
  }
  void Open() {
    PopupUiManager::instance->OpenSetting();
    ASSERT_TRUE(Shown(kWindow));
    // Drops whatever opening the window played, so that later click counts start from zero.
    audio().ClearPlays();
  }
  engine::Slider& Slider(const char* name) { return *Object(kWindow + "/Content/" + name).GetComponent<engine::Slider>(); }
  engine::TextInput& Nickname() { return *Object(kWindow + "/Content/NickInput").GetComponent<engine::TextInput>(); }
  void Press(const char* button) { Object(kWindow + "/Content/" + button).GetComponent<engine::Button>()->onClick.Invoke(); }
  // Types into the nickname field and ends the edit, as a player does.
  void TypeNickname(const std::string& text) {
    // The order matters: the field needs the focus to receive text, the frame delivers the queued
    // characters, and only then does ending the edit commit them.
    engine::TextInput& input = Nickname();
    input.Focus();
    input.SetText("");
    engine::Input::AddText(text);
    Frame();
    input.EndEdit();
  }
  // Looks the instance up on each call, so checks made after a reload read the current object and
  // not one from the earlier scene.
  static PrefsDatabase& Prefs() { return *PrefsDatabase::instance; }
};

TEST_F(SettingTest, EachShowingStartsFromTheStoredVolumesAndNickname) {
  // Set before the window opens, because the controls take their values when it is shown.
  Prefs().bgm_sound = 0.3f;
  Prefs().effect_sound = 0.7f;
  Prefs().nickname = "도토리";
  Open();
  EXPECT_FLOAT_EQ(Slider("BgmSlider").value(), 0.3f);
  EXPECT_FLOAT_EQ(Slider("EffectSlider").value(), 0.7f);
  EXPECT_EQ(Nickname().text(), "도토리");
  EXPECT_EQ(Nickname().character_limit, 8u);
}

TEST_F(SettingTest, TheMusicSliderAtZeroSilencesTheMusicAtOnceAndTheNextSaveKeepsIt) {
  Open();
  Slider("BgmSlider").SetValue(0.0f);
  EXPECT_FLOAT_EQ(Prefs().bgm_sound, 0.0f);
  EXPECT_FLOAT_EQ(audio().music().volume, 0.0f);
  Slider("EffectSlider").SetValue(0.7f);
  EXPECT_FLOAT_EQ(Prefs().effect_sound, 0.7f);
  // Plays a real click to prove that the effect volume reaches the sound and not just the stored
  // preference.
  AudioManager::instance->PlayClickSound();
  ASSERT_FALSE(audio().plays().empty());
  EXPECT_FLOAT_EQ(audio().plays().back().volume, 0.7f);

  // The sliders change the values in memory; this explicit save is what the reload below depends
  // on.
  PrefsDatabase::instance->SaveAllData();
  Load();
  Frame();
  EXPECT_FLOAT_EQ(Prefs().bgm_sound, 0.0f);
  EXPECT_FLOAT_EQ(Prefs().effect_sound, 0.7f);
}

TEST_F(SettingTest, ATypedNicknameIsCutAtEightCharactersAndStoredAsTyped) {
  Open();
  // Ten syllables are typed and eight kept. Each takes three bytes in UTF-8, so the limit has to
  // count characters: the stored name is 24 bytes long. Nothing here calls a save, so ending the
  // edit must store the name by itself.
  TypeNickname("가나다라마바사아자차");
  EXPECT_EQ(Prefs().nickname, "가나다라마바사아");
  Load();
  Frame();
  EXPECT_EQ(Prefs().nickname, "가나다라마바사아");

  Open();
  TypeNickname("");
  EXPECT_EQ(Prefs().nickname, "");
  Load();
  Frame();
  EXPECT_EQ(Prefs().nickname, "");
}

TEST_F(SettingTest, TheTutorialAndLinkButtonsClickAndDoTheirThing) {
  Open();
  Press("TutorialButton");
  EXPECT_EQ(PlayCount(clips::kClick), 1);
  EXPECT_TRUE(Shown(std::string(paths::kPopups) + "/" + paths::kTutorialPopup));
  // One click from the tutorial button and three from these make the 4 expected below, and the
  // links are recorded in the order pressed.
  for (const char* button : {"OpenchatButton", "YoutubeButton", "ReviewButton"}) Press(button);
  EXPECT_EQ(PlayCount(clips::kClick), 4);
  ASSERT_EQ(services().opened().size(), 3u);
  EXPECT_EQ(services().opened()[0], build_config::kOpenChatLink);
  EXPECT_EQ(services().opened()[1], build_config::kVideoLink);
  // Only the beginning is compared, which leaves room for what follows the base of the store link.
  EXPECT_EQ(services().opened()[2].rfind(build_config::kStoreLinkBase, 0), 0u) << services().opened()[2];
}

TEST_F(SettingTest, QuittingSavesBeforeTheGameCloses) {
  Open();
  Slider("BgmSlider").SetValue(0.2f);
  Press("QuitButton");
  EXPECT_EQ(PlayCount(clips::kClick), 1);
  // The request is merely recorded by the fixture, so the test can carry on and load the scene
  // again.
  EXPECT_TRUE(services().QuitRequested());
  // A fresh start over the same store finds the volume without any save on the way out.
  Load();
  Frame();
  EXPECT_FLOAT_EQ(Prefs().bgm_sound, 0.2f);
}

}  // namespace
}  // namespace dotori::testing
