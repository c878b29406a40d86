/*
 * Covers the opening, closing, stacking and sounds of the game's windows, all run by
 * PopupUiManager. A table gives each feature window its open and close methods, its condition and
 * its sounds, and several tests loop over it. Feature windows and the death panel lie in one
 * layer, message dialogs in another above it, and sibling order within a layer decides which is on
 * top. The last tests press Back and expect the topmost window to close, or the quit question to
 * appear when nothing is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/main_scene_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "shell/audio_clip_names.h"
#include "shell/game_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori::testing {
namespace {

// AliveOnField is the strictest condition: the character must live and neither a boss fight nor a
// time attack may be running.
enum class Needs { Nothing, Alive, AliveOnField };

// The methods are held as member pointers, so a loop can call them on whichever PopupUiManager the
// current load made.
struct WindowCase {
  const char* window;
  void (PopupUiManager::*open)();
  void (PopupUiManager::*close)();
  Needs needs;
  bool open_sound;
  bool close_sound;
};

// The advertisement window opens with a sound but closes silently, and the tutorial does the
// reverse. The order here is not the order in which AllPopupDown closes them. A new feature window
// needs a row here, and the close count of 10 and the order list below then change too.
const std::vector<WindowCase>& Windows() {
  static const std::vector<WindowCase> cases{
      {paths::kStatusPopup, &PopupUiManager::OpenStatus, &PopupUiManager::CloseStatus, Needs::Alive, true, true},
      {paths::kBossPopup, &PopupUiManager::OpenBoss, &PopupUiManager::CloseBoss, Needs::AliveOnField, true, true},
      {paths::kMapPopup, &PopupUiManager::OpenMapChange, &PopupUiManager::CloseMapChange, Needs::AliveOnField, true,
       true},
      {paths::kShopPopup, &PopupUiManager::OpenShop, &PopupUiManager::CloseShop, Needs::Alive, true, true},
      {paths::kInventoryPopup, &PopupUiManager::OpenInventory, &PopupUiManager::CloseInventory, Needs::Alive, true,
       true},
      {paths::kEnchantPopup, &PopupUiManager::OpenEnchant, &PopupUiManager::CloseEnchant, Needs::Alive, true, true},
      {paths::kSettingPopup, &PopupUiManager::OpenSetting, &PopupUiManager::CloseSetting, Needs::Alive, true, true},
      {paths::kSkillPopup, &PopupUiManager::OpenSkill, &PopupUiManager::CloseSkill, Needs::Alive, true, true},
      {paths::kAdsDialogPopup, &PopupUiManager::OpenAdsDialog, &PopupUiManager::CloseAdsDialog, Needs::AliveOnField,
       true, false},
      {paths::kTutorialPopup, &PopupUiManager::OpenTutorial, &PopupUiManager::CloseTutorial, Needs::Nothing, false,
       true},
      {paths::kGuidePopup, &PopupUiManager::OpenGuide, &PopupUiManager::CloseGuide, Needs::Nothing, true, true},
  };
  return cases;
}

// Notes the order in which windows are hidden.
class HideProbe : public engine::Component {
 public:
  // Keeps a reference to the caller's vector, so the vector must outlive any later disabling of
  // the window.
  explicit HideProbe(std::vector<std::string>& hidden) : hidden_(hidden) {}
  void OnDisable() override { hidden_.push_back(gameObject().name()); }

 private:
  std::vector<std::string>& hidden_;
};

enum class RunKind { Field, Boss, TimeAttack };

class PopupTest : public MainSceneTest {
 protected:
  void SetUp() override {
    Load();
    Frame();
    // Gives each test a start with the feature windows hidden. The close sounds this causes are
    // dropped by the next line.
    popups().AllPopupDown();
    audio().ClearPlays();
  }

  PopupUiManager& popups() { return *PopupUiManager::instance; }
  // Windows and dialogs live under different parents, so a name has to be paired with the right
  // helper or the object is not found.
  std::string Path(const char* window) { return std::string(paths::kPopups) + "/" + window; }
  std::string DialogPath(const char* dialog) { return std::string(paths::kDialogs) + "/" + dialog; }

  // Only the flags: the windows read them when asked to open.
  void Enter(RunKind run, bool alive) {
    // At most one of the two flags is set, and Field clears both, so nothing remains from the run
    // tried before.
    GameManager::boss_mode = run == RunKind::Boss;
    GameManager::time_attack_mode = run == RunKind::TimeAttack;
    GameManager::instance->player_life = alive;
  }
};

TEST_F(PopupTest, EachWindowOpensOnlyUnderItsConditionAndRefusesSilently) {
  for (const WindowCase& w : Windows()) {
    for (RunKind run : {RunKind::Field, RunKind::Boss, RunKind::TimeAttack}) {
      for (bool alive : {true, false}) {
        SCOPED_TRACE(std::string(w.window) + " run " + std::to_string(static_cast<int>(run)) +
                     (alive ? " alive" : " dead"));
        Enter(run, alive);
        // For example, a living character in a boss fight may open the shop, which needs only
        // Alive, but not the map window, which needs the field. The guide opens even for a dead
        // one.
        const bool allowed = w.needs == Needs::Nothing || (alive && (w.needs == Needs::Alive || run == RunKind::Field));
        audio().ClearPlays();
        (popups().*w.open)();
        EXPECT_EQ(Shown(Path(w.window)), allowed);
        EXPECT_EQ(PlayCount(clips::kPopOpen), allowed && w.open_sound ? 1 : 0);
        // The total is compared as well as the clip, so an extra sound of another kind would also
        // fail.
        EXPECT_EQ(audio().plays().size(), allowed && w.open_sound ? 1u : 0u);

        audio().ClearPlays();
        (popups().*w.close)();
        EXPECT_FALSE(Shown(Path(w.window)));
        // The close sound is expected even where opening was refused, because closing does not
        // depend on the window being shown.
        EXPECT_EQ(PlayCount(clips::kPopClose), w.close_sound ? 1 : 0);
        EXPECT_EQ(audio().plays().size(), w.close_sound ? 1u : 0u);
      }
    }
  }
}

TEST_F(PopupTest, OpeningOneWindowLeavesTheOthersShown) {
  popups().OpenInventory();
  popups().OpenEnchant();
  popups().OpenStatus();
  EXPECT_TRUE(Shown(Path(paths::kInventoryPopup)));
  EXPECT_TRUE(Shown(Path(paths::kEnchantPopup)));
  EXPECT_TRUE(Shown(Path(paths::kStatusPopup)));
}

TEST_F(PopupTest, TheWindowOpenedLastIsOnTop) {
  popups().OpenEnchant();
  popups().OpenInventory();
  engine::GameObject& layer = Object(paths::kPopups);
  // The last child of the layer is drawn over its siblings.
  EXPECT_EQ(layer.Child(layer.ChildCount() - 1).name(), paths::kInventoryPopup);
  // The window is already shown here; opening it again must still move it to the top.
  popups().OpenEnchant();
  EXPECT_EQ(layer.Child(layer.ChildCount() - 1).name(), paths::kEnchantPopup);
}

TEST_F(PopupTest, DeathClosesEveryFeatureWindowWithItsSoundAndLeavesTheDialogsAlone) {
  // After SetUp the character is alive on the field, so every row of the table is allowed to open.
  for (const WindowCase& w : Windows()) (popups().*w.open)();
  popups().SetDialogMsg("hello");
  popups().OpenMainDialog();
  popups().OpenReview();
  popups().OpenDeath();
  // Removes the opening sounds, so the totals at the end belong to AllPopupDown alone.
  audio().ClearPlays();

  popups().AllPopupDown();

  for (const WindowCase& w : Windows()) EXPECT_FALSE(Shown(Path(w.window))) << w.window;
  EXPECT_TRUE(Shown(DialogPath(paths::kMainDialogPopup)));
  EXPECT_TRUE(Shown(DialogPath(paths::kReviewPopup)));
  EXPECT_TRUE(Shown(Path(paths::kDeathPopup)));
  // Ten close operations have a sound; the advertisement offer's has none.
  EXPECT_EQ(PlayCount(clips::kPopClose), 10);
  EXPECT_EQ(audio().plays().size(), 10u);
}

TEST_F(PopupTest, AllPopupDownClosesInItsOrder) {
  std::vector<std::string> hidden;
  for (const WindowCase& w : Windows()) {
    (popups().*w.open)();
    // The probe is added once the window is open, so what it records is the hiding done by
    // AllPopupDown.
    Object(Path(w.window)).AddComponent<HideProbe>(hidden);
  }
  popups().AllPopupDown();
  // Compared with the table, the skill window comes before the inventory, and the advertisement
  // window moves to the very end.
  const std::vector<std::string> order{
      paths::kStatusPopup,  paths::kBossPopup,    paths::kMapPopup,      paths::kShopPopup,
      paths::kSkillPopup,   paths::kInventoryPopup, paths::kEnchantPopup, paths::kSettingPopup,
      paths::kTutorialPopup, paths::kGuidePopup,  paths::kAdsDialogPopup,
  };
  EXPECT_EQ(hidden, order);
}

TEST_F(PopupTest, AllPopupDownPlaysItsCloseSoundsEvenForHiddenWindows) {
  // SetUp has already hidden the windows, so all ten sounds here come from windows that were not
  // visible.
  popups().AllPopupDown();
  EXPECT_EQ(PlayCount(clips::kPopClose), 10);
}

TEST_F(PopupTest, TheDeadCharacterCanStillReadTheGuideAndSeeTheDeathPanel) {
  GameManager::instance->player_life = false;
  popups().OpenInventory();
  // The refused inventory makes no sound, and the death panel opens silently too, so the list is
  // still empty at the second check.
  EXPECT_TRUE(audio().plays().empty());
  popups().OpenDeath();
  EXPECT_TRUE(Shown(Path(paths::kDeathPopup)));
  EXPECT_TRUE(audio().plays().empty());
  popups().OpenGuide();
  EXPECT_TRUE(Shown(Path(paths::kGuidePopup)));
}

TEST_F(PopupTest, BossClearButtonShowsWithTheBuffSound) {
  // This button belongs to the HUD, not to the window or dialog layer, so neither path helper
  // fits.
  const std::string path = std::string(paths::kHud) + "/" + paths::kBossClearButton;
  EXPECT_FALSE(Shown(path));
  popups().OpenBossClear();
  EXPECT_TRUE(Shown(path));
  EXPECT_EQ(PlayCount(clips::kBuff), 1);
  EXPECT_EQ(audio().plays().size(), 1u);
}

TEST_F(PopupTest, DialogMessageIsSetWithoutOpeningAndChangesAnOpenDialog) {
  const std::string dialog = DialogPath(paths::kMainDialogPopup);
  // The label is reached while its dialog is still hidden. The pointer serves for the whole test
  // because the scene is not reloaded.
  engine::Label* message = Object(dialog + "/" + paths::kMessage).GetComponent<engine::Label>();
  ASSERT_NE(message, nullptr);

  popups().SetDialogMsg("첫 번째");
  EXPECT_EQ(message->text(), "첫 번째");
  EXPECT_FALSE(Shown(dialog));
  EXPECT_TRUE(audio().plays().empty());

  popups().OpenMainDialog();
  EXPECT_TRUE(Shown(dialog));
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);

  audio().ClearPlays();
  // Changing the text of an open dialog must neither close it nor play the open sound again.
  popups().SetDialogMsg("두 번째");
  EXPECT_EQ(message->text(), "두 번째");
  EXPECT_TRUE(Shown(dialog));
  EXPECT_TRUE(audio().plays().empty());
}

TEST_F(PopupTest, ReviewOpensWithTheOpenSound) {
  popups().OpenReview();
  EXPECT_TRUE(Shown(DialogPath(paths::kReviewPopup)));
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
}

// Back as Escape (or the pad's Back) gives it: pressed for one frame.
class BackTest : public PopupTest {
 protected:
  // The key is released for a frame of its own, so that a following call counts as a new press and
  // not as a key held down.
  void PressEscape() {
    engine::Input::SetKey(engine::Key::Escape, true);
    Frame();
    engine::Input::SetKey(engine::Key::Escape, false);
    Frame();
  }
  // Keeps the order of the given list, so results can be compared directly; it says nothing about
  // which window is on top.
  std::vector<std::string> ShownOf(const std::vector<std::string>& paths) {
    std::vector<std::string> shown;
    for (const std::string& p : paths) {
      if (Shown(p)) shown.push_back(p);
    }
    return shown;
  }
};

TEST_F(BackTest, BackClosesTheTopWindowEachTimeWithItsSoundThenAsksToQuit) {
  popups().OpenInventory();
  popups().OpenStatus();
  // Inventory was opened first, so without this call Back would close the status window before it.
  popups().OpenInventory();  // on top again
  popups().SetDialogMsg("hello");
  popups().OpenMainDialog();  // the dialogs are over the windows
  const std::vector<std::string> all = {Path(paths::kInventoryPopup), Path(paths::kStatusPopup),
                                        DialogPath(paths::kMainDialogPopup), DialogPath(paths::kQuitDialog)};
  // Each row is what remains after one more press: the dialog goes first, then the inventory, then
  // the status window. The fourth press opens the quit question and the fifth closes it.
  const std::vector<std::vector<std::string>> after_each = {
      {Path(paths::kInventoryPopup), Path(paths::kStatusPopup)},
      {Path(paths::kStatusPopup)},
      {},
      {DialogPath(paths::kQuitDialog)},  // nothing open: the quit question
      {},                                // Back again answers "no"
  };
  for (std::size_t i = 0; i < after_each.size(); ++i) {
    audio().ClearPlays();
    PressEscape();
    EXPECT_EQ(ShownOf(all), after_each[i]) << "after Back " << i + 1;
    const bool opened_question = i == 3;
    // Only the fourth press, index 3, opens something; the other four must give the close sound.
    EXPECT_EQ(PlayCount(opened_question ? clips::kPopOpen : clips::kPopClose), 1) << "after Back " << i + 1;
    EXPECT_EQ(audio().plays().size(), 1u) << "after Back " << i + 1;
  }
  // Answering the question with Back counts as staying in the game.
  EXPECT_FALSE(services().QuitRequested());
}

TEST_F(BackTest, ThePadsBackAndStartAreBackToo) {
  // The shop is reopened for each button, so each one has to close a window by itself.
  for (engine::PadButton button : {engine::PadButton::Back, engine::PadButton::Start}) {
    popups().OpenShop();
    engine::Input::SetPadButton(button, true);
    Frame();
    engine::Input::SetPadButton(button, false);
    Frame();
    EXPECT_FALSE(Shown(Path(paths::kShopPopup)));
  }
}

TEST_F(BackTest, TheQuitQuestionsButtonEndsTheGame) {
  // No window is open after SetUp, so one press is enough to bring up the question.
  PressEscape();
  ASSERT_TRUE(Shown(DialogPath(paths::kQuitDialog)));
  EXPECT_EQ(Object(DialogPath(paths::kQuitDialog)).FindChild(paths::kMessage)->GetComponent<engine::Label>()->text(),
            "게임을 종료하시겠습니까?");
  Object(DialogPath(paths::kQuitDialog) + "/" + paths::kQuitButton).GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(services().QuitRequested());
}

// The death panel and a save that cannot be read want a choice: Back leaves them and asks nothing.
TEST_F(BackTest, BackLeavesTheWindowsThatWantAnAnswer) {
  // Life is taken away first to match a real death, and given back before the second half.
  GameManager::instance->player_life = false;
  popups().OpenDeath();
  PressEscape();
  EXPECT_TRUE(Shown(Path(paths::kDeathPopup)));
  EXPECT_FALSE(Shown(DialogPath(paths::kQuitDialog)));
  GameManager::instance->player_life = true;

  engine::GameObject& problem = Object(DialogPath(paths::kSaveProblemDialog));
  // Makes the dialog the last child of its layer, so that Back meets it first. The death panel is
  // still open in the layer below.
  problem.SetSiblingIndex(problem.parent()->ChildCount() - 1);
  problem.SetActive(true);
  PressEscape();
  EXPECT_TRUE(Shown(DialogPath(paths::kSaveProblemDialog)));
  // Back must not pass over the dialog and go on to the quit question.
  EXPECT_FALSE(Shown(DialogPath(paths::kQuitDialog)));
}

}  // namespace
}  // namespace dotori::testing
