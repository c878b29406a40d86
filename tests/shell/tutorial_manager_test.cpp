/*
 * Walks through the tutorial window: its page texts, pictures, sounds and the pause it puts on the
 * game. Showing the window must start at page zero with the time scale at zero, and every way of
 * closing it must set the scale back to one. The fixture first takes down the window that the
 * first launch opens, and each test then shows it through the popup manager and turns pages by
 * invoking the buttons. Sounds are cleared before a step whenever its own sounds are to be
 * counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../scene/main_scene_fixture.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "shell/audio_clip_names.h"
#include "shell/popup_ui_manager.h"
#include "shell/tutorial_manager.h"

namespace dotori::testing {
namespace {

const std::string kWindow = std::string(paths::kPopups) + "/" + paths::kTutorialPopup;
const std::string kContent = kWindow + "/" + paths::kContent + "/";

// The position in the list is the page number, 0 to 17. Some neighbouring pages share one text,
// such as 3 and 4, so tests check the page counter as well as the text to be sure a page was
// turned.
const std::vector<std::string>& Pages() {
  static const std::vector<std::string> pages{
      "'도토리나라'는 방치형 RPG(?)게임입니다. 자동사냥을 기반으로 다양한 무기를 강화하고 키울 수 있습니다.",
      "게임의 이름답게 이게임은 개발자가 어느 RPG게임을 하다 열받아서 직접 만들게 되었습니다.",
      "자동사냥을 눌러두면 캐릭터가 죽을때까지 자동으로 사냥합니다.",
      "다양한 난이도의 보스에 참여할 수 있습니다.",
      "다양한 난이도의 보스에 참여할 수 있습니다.",
      "사냥터를 변경할 수 있습니다.",
      "사냥터를 변경할 수 있습니다.",
      "상점에서는 다양한 강화 아이템과 포션을 구매 가능합니다.",
      "상점에서는 다양한 강화 아이템과 포션을 구매 가능합니다.",
      "스킬을 통해 다양한 스펙업을 할 수 있습니다.",
      "스킬을 통해 다양한 스펙업을 할 수 있습니다.",
      "인벤토리에서는 장비템 장착, 강화, 장비템 잠금, 포션 등록을 할 수 있습니다.",
      "인벤토리에서는 장비템 장착, 강화, 장비템 잠금, 포션 등록을 할 수 있습니다.",
      "무기를 강화는 주문서 강화와 잠재능력가 존재하며, 주문서를 선택하시고 강화버튼을 누르면 강화가 진행 됩니다.",
      "마지막으로 캐릭터의 능력치 창입니다.",
      "레벨업마다 4개의 스탯포인트를 지급하며 각 능력치마다 고유의 특성을 가지고 있습니다.\n100레벨 이후부터는 환생을 "
      "할 수 있습니다.",
      "튜토리얼은 설정에서 다시 볼 수 있습니다.",
      "그리고 저는 20년 2월 3일에 입대해요!\n - 튜토리얼 끝 -",
  };
  return pages;
}

class TutorialTest : public MainSceneTest {
 protected:
  void SetUp() override {
    Load();
    Frame();
    // The first launch opened it; each test shows it itself.
    PopupUiManager::instance->AllPopupDown();
    // Loading the scene and taking the windows down may have played sounds, which must not count
    // towards a test.
    audio().ClearPlays();
  }
  // Found through the window object, which works while the window is still hidden, so a test can
  // prepare the component before showing it.
  TutorialManager& Tutorial() { return *Object(kWindow).GetComponent<TutorialManager>(); }
  void Press(const char* button) { Object(kContent + button).GetComponent<engine::Button>()->onClick.Invoke(); }
  std::string PageText() { return Object(kContent + paths::kTutorialText).GetComponent<engine::Label>()->text(); }
  void Open() {
    PopupUiManager::instance->OpenTutorial();
    ASSERT_TRUE(Shown(kWindow));
  }
};

TEST_F(TutorialTest, ShowingItPausesTheGameAtPageZeroWithoutASound) {
  Open();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_EQ(Tutorial().count, 0);
  EXPECT_EQ(PageText(), Pages()[0]);
  EXPECT_TRUE(audio().plays().empty());
  // Nothing driven by game time moves while it is up.
  const double before = engine::Time::ScaledTime();
  // Two seconds' worth of frames; with the scale at zero the game time must not change at all,
  // hence the exact comparison below.
  Frames(120);
  EXPECT_EQ(engine::Time::ScaledTime(), before);
}

TEST_F(TutorialTest, NextWalksEveryPageWithAClickAndTheLastOneClosesAndResumesWithTheCloseSoundOnly) {
  Open();
  // Starts at 1 because opening already shows page 0, so 17 presses reach the last page.
  for (std::size_t page = 1; page < Pages().size(); ++page) {
    // Cleared on each turn, so the count of 1 belongs to this press alone.
    audio().ClearPlays();
    Press(paths::kNextButton);
    SCOPED_TRACE(page);
    EXPECT_EQ(Tutorial().count, static_cast<int>(page));
    EXPECT_EQ(PageText(), Pages()[page]);
    EXPECT_EQ(PlayCount(clips::kClick), 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  }
  audio().ClearPlays();
  // The press on the last page closes the window in place of turning. It must give the closing
  // sound without the usual click, which the total of one play confirms.
  Press(paths::kNextButton);
  EXPECT_FALSE(Shown(kWindow));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(PlayCount(clips::kClick), 0);
  EXPECT_EQ(PlayCount(clips::kPopClose), 1);
  EXPECT_EQ(audio().plays().size(), 1u);
}

TEST_F(TutorialTest, BeforeGoesBackWithAClickAndDoesNothingSilentlyOnTheFirstPage) {
  struct Case {
    int nexts;  // pages turned before pressing the previous button
    int page_after;
    int clicks;
  };
  // Covers the first page, where nothing may happen, the step back to it, a page in the middle (5
  // to 4) and the last page (17 to 16).
  for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{5, 4, 1}, Case{17, 16, 1}}) {
    SCOPED_TRACE(c.nexts);
    PopupUiManager::instance->CloseTutorial();
    Open();
    for (int i = 0; i < c.nexts; ++i) Press(paths::kNextButton);
    audio().ClearPlays();
    Press(paths::kBeforeButton);
    EXPECT_EQ(Tutorial().count, c.page_after);
    EXPECT_EQ(PageText(), Pages()[static_cast<std::size_t>(c.page_after)]);
    EXPECT_EQ(PlayCount(clips::kClick), c.clicks);
    // The total equals the clicks, so no other sound was played; on the first page both are zero.
    EXPECT_EQ(audio().plays().size(), static_cast<std::size_t>(c.clicks));
    EXPECT_TRUE(Shown(kWindow));
  }
}

TEST_F(TutorialTest, EveryShowingStartsAgainAtPageZero) {
  Open();
  // Leaves the window on page 7, so a page number kept from the last showing would be noticed.
  for (int i = 0; i < 7; ++i) Press(paths::kNextButton);
  ASSERT_EQ(Tutorial().count, 7);
  PopupUiManager::instance->CloseTutorial();
  Open();
  EXPECT_EQ(Tutorial().count, 0);
  EXPECT_EQ(PageText(), Pages()[0]);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

// However the window goes, the game does not stay paused behind nothing.
TEST_F(TutorialTest, EveryOtherWayOutResumesTheGame) {
  // Held by reference through all the cases, which is valid because the scene is not loaded again
  // until they are done.
  engine::Button& close_button = *Object(kWindow + "/" + paths::kCloseButton).GetComponent<engine::Button>();
  struct Case {
    const char* way;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"close button", [&close_button] { close_button.onClick.Invoke(); }},
      {"back", [] { PopupUiManager::instance->Back(); }},
      {"all windows down", [] { PopupUiManager::instance->AllPopupDown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // Opened afresh for each way out, with the pause asserted first, so that the resumed time is
    // really the work of that way.
    Open();
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    c.close();
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  }
  // The scene ending with the tutorial up leaves the next load running too.
  Open();
  Load();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TutorialTest, APictureTheBuildLacksShowsNothingAndThePageStillReads) {
  TutorialManager& tutorial = Tutorial();
  tutorial.tutorial_sprites.fill("");
  // Set before opening, since page 0 is drawn as the window is shown. Only page 1 gets this
  // picture, so the picture must be hidden, appear and be hidden again over three pages.
  tutorial.tutorial_sprites[1] = "Images/UI/panel";
  const std::string picture = kContent + paths::kTutorialPicture;
  Open();
  EXPECT_FALSE(Shown(picture));
  EXPECT_EQ(PageText(), Pages()[0]);
  Press(paths::kNextButton);
  EXPECT_TRUE(Shown(picture));
  EXPECT_EQ(Object(picture).GetComponent<engine::Image>()->sprite(), "Images/UI/panel");
  // Page 2 must actively hide the picture that page 1 has just shown.
  Press(paths::kNextButton);
  EXPECT_FALSE(Shown(picture));
}

TEST_F(TutorialTest, TheSettingsWindowsButtonShowsItFromPageZeroAndPauses) {
  PopupUiManager::instance->OpenSetting();
  // Goes through the button in the settings window and not the popup manager's own call, so the
  // link between the two windows is tested as well.
  Object(std::string(paths::kPopups) + "/" + paths::kSettingPopup + "/Content/TutorialButton")
      .GetComponent<engine::Button>()
      ->onClick.Invoke();
  EXPECT_TRUE(Shown(kWindow));
  EXPECT_EQ(Tutorial().count, 0);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

}  // namespace
}  // namespace dotori::testing
