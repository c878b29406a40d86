/*
 * Plays short input scripts against the headless main scene and checks which windows and dialogs
 * show, which effect clips were started and which links were opened. A scripted test loads the
 * scene, runs some frames and hands text to Play, which lets the script player act before each
 * scene tick and returns the number of failed lines. Tests that click the HUD first run 3.1
 * seconds, past the loading panel; some others open their dialog through PopupUiManager instead.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "app/script.h"
#include "app/script_player.h"
#include "main_scene_fixture.h"
#include "platform/ui/ui_rect.h"
#include "scene/main_scene_paths.h"
#include "shell/audio_clip_names.h"
#include "shell/popup_ui_manager.h"
#include "support/canvas_layout.h"

namespace dotori::testing {
namespace {

// The main scene driven by an input script, as `dotori --headless --script` drives it.
class MainSceneScriptTest : public MainSceneTest {
 protected:
  // Plays the script to its end, a frame at a time; answers how many lines failed.
  int Play(const std::string& text) {
    app::ScriptParseResult parsed = app::ParseScript(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    app::ScriptPlayer::Hooks hooks;
    hooks.locate = [this](std::string_view target) { return app::LocateOnCanvas(scene(), target); };
    hooks.error = [this](const std::string& message) { errors_.push_back(message); };
    app::ScriptPlayer player(std::move(parsed.lines), std::move(hooks));
    // The script clock starts at zero for each call and moves 1/60 s per tick whatever the game's
    // time scale, so a wait of 0.1 takes about six ticks and ends even while the tutorial holds
    // the game.
    double now = 0.0;
    while (!player.Finished()) {
      player.BeginFrame(now);
      scene().Tick(kFrame);
      engine::Input::BeginFrame();
      now += static_cast<double>(kFrame);
    }
    // The loop ticks the scene directly, so the first-frame step that puts the tutorial away
    // happens only in Frame(). That is why callers run a frame between Load and the first Play.
    Frame();
    return player.ErrorCount();
  }

  std::string Button(const char* name) { return std::string(paths::kMenuButtons) + "/" + name; }
  std::string Window(const char* name) { return std::string(paths::kPopups) + "/" + name; }
  std::string Dialog(const char* name) { return std::string(paths::kDialogs) + "/" + name; }

  std::vector<std::string> errors_;
};

struct HudCase {
  const char* button;
  const char* window;
};

TEST_F(MainSceneScriptTest, EachHudButtonOpensItsWindowAndItsCloseButtonClosesIt) {
  const std::vector<HudCase> cases{
      {paths::kStatusButton, paths::kStatusPopup},       {paths::kInventoryButton, paths::kInventoryPopup},
      {paths::kSkillButton, paths::kSkillPopup},         {paths::kShopButton, paths::kShopPopup},
      {paths::kBossButton, paths::kBossPopup},           {paths::kMapButton, paths::kMapPopup},
      {paths::kAdsButton, paths::kAdsDialogPopup},       {paths::kSettingButton, paths::kSettingPopup},
  };
  Load();
  // The loading panel covers the HUD for the first three seconds.
  RunFor(3.1f);
  // One loaded scene serves all the cases, so each round must close its window before the next
  // button is clicked. Clearing the plays first makes the count of one belong to this window
  // alone.
  for (const HudCase& c : cases) {
    SCOPED_TRACE(c.button);
    audio().ClearPlays();
    EXPECT_EQ(Play("click " + Button(c.button) + "\nwait 0.1\n"), 0) << (errors_.empty() ? "" : errors_.back());
    EXPECT_TRUE(Shown(Window(c.window)));
    EXPECT_EQ(PlayCount(clips::kPopOpen), 1);

    EXPECT_EQ(Play("click " + Window(c.window) + "/" + paths::kCloseButton + "\nwait 0.1\n"), 0);
    EXPECT_FALSE(Shown(Window(c.window)));
  }
}

TEST_F(MainSceneScriptTest, TheBossAndMapButtonsDoNothingInABossFight) {
  GameManager::boss_mode = true;
  GameManager::boss_index = 0;
  Load();
  RunFor(3.1f);
  audio().ClearPlays();
  // Zero errors means the boss and map buttons could still be clicked, though nothing opens. The
  // shop click is the control: it opens its window, and the single open sound is its own.
  EXPECT_EQ(Play("click " + Button(paths::kBossButton) + "\nwait 0.1\nclick " + Button(paths::kMapButton) +
                 "\nwait 0.1\nclick " + Button(paths::kShopButton) + "\nwait 0.1\n"),
            0);
  EXPECT_FALSE(Shown(Window(paths::kBossPopup)));
  EXPECT_FALSE(Shown(Window(paths::kMapPopup)));
  EXPECT_TRUE(Shown(Window(paths::kShopPopup)));
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
}

TEST_F(MainSceneScriptTest, ClickingAHiddenObjectIsAScriptError) {
  Load();
  Frames(2);
  EXPECT_EQ(Play("click " + Window(paths::kInventoryPopup) + "/" + paths::kCloseButton + "\n"), 1);
  EXPECT_EQ(Play("click Canvas/NoSuchThing\n"), 1);
}

TEST_F(MainSceneScriptTest, TheMessageDialogClosesWithItsOkButton) {
  Load();
  Frames(2);
  PopupUiManager::instance->SetDialogMsg("확인 메시지");
  PopupUiManager::instance->OpenMainDialog();
  // Cleared after the dialog is opened, so only sounds from the click count.
  audio().ClearPlays();
  EXPECT_EQ(Play("click " + Dialog(paths::kMainDialogPopup) + "/" + paths::kOkButton + "\nwait 0.1\n"), 0);
  EXPECT_FALSE(Shown(Dialog(paths::kMainDialogPopup)));
  EXPECT_EQ(PlayCount(clips::kPopClose), 1);
}

TEST_F(MainSceneScriptTest, TheReviewButtonOpensTheStorePageThroughTheLinkTable) {
  Load();
  Frames(2);
  PopupUiManager::instance->OpenReview();
  audio().ClearPlays();
  EXPECT_EQ(Play("click " + Dialog(paths::kReviewPopup) + "/ReviewButton\nwait 0.1\n"), 0);
  EXPECT_FALSE(Shown(Dialog(paths::kReviewPopup)));
  EXPECT_EQ(PlayCount(clips::kClick), 1);
  ASSERT_EQ(services().opened().size(), 1u);
  EXPECT_EQ(services().opened()[0], build_config::OutboundLinks().at(build_config::kStoreLinkKey));
}

// The tutorial stops the game, so the update gift's five seconds start when it is put away.
TEST_F(MainSceneScriptTest, AFirstLaunchShowsTheTutorialAndTheUpdateGiftFiveSecondsOfPlayAfterIt) {
  // Must be set before the first Frame(), which would otherwise hide the tutorial.
  keep_first_launch_tutorial = true;
  Load();
  // 600 frames are ten seconds, twice the gift's wait, yet the gift stays hidden. Frames() is used
  // because RunFor() reports a failure when the time scale is zero.
  Frames(600);
  EXPECT_TRUE(Shown(Window(paths::kTutorialPopup)));
  EXPECT_FALSE(Shown(Dialog(paths::kUpdateDialog)));
  engine::GameObject& canvas = Object(paths::kCanvas);
  // From lowest to highest index the order is HUD, loading panel, popups, dialogs; the count of
  // four shows that the canvas has no other child.
  EXPECT_GT(Object(paths::kDialogs).SiblingIndex(), Object(paths::kPopups).SiblingIndex());
  EXPECT_GT(Object(paths::kPopups).SiblingIndex(), Object(std::string(paths::kCanvas) + "/" + paths::kLoadingPanel).SiblingIndex());
  EXPECT_GT(Object(std::string(paths::kCanvas) + "/" + paths::kLoadingPanel).SiblingIndex(), Object(paths::kHud).SiblingIndex());
  EXPECT_EQ(canvas.ChildCount(), 4u);
  CloseFirstLaunchTutorial();
  // 4.9 s and then 0.2 s more bracket the five-second mark: hidden before it, shown by 5.1 s.
  RunFor(4.9f);
  EXPECT_FALSE(Shown(Dialog(paths::kUpdateDialog)));
  RunFor(0.2f);
  EXPECT_TRUE(Shown(Dialog(paths::kUpdateDialog)));
  EXPECT_EQ(Play("click " + Dialog(paths::kUpdateDialog) + "/" + paths::kOkButton + "\nwait 0.1\n"), 0);
  EXPECT_FALSE(Shown(Dialog(paths::kUpdateDialog)));
}

TEST_F(MainSceneScriptTest, HudButtonsSitInsideTheCanvasWithoutOverlapping) {
  Load();
  std::vector<test_support::CanvasPart> parts;
  for (const char* name : {paths::kStatusButton, paths::kInventoryButton, paths::kSkillButton, paths::kShopButton,
                           paths::kBossButton, paths::kMapButton, paths::kAdsButton, paths::kSettingButton}) {
    parts.emplace_back(name, Object(Button(name)).GetComponent<engine::UiRect>()->CanvasRect());
  }
  EXPECT_TRUE(test_support::OnTheCanvasWithoutOverlap(parts));
}

}  // namespace
}  // namespace dotori::testing
