/*
 * Exercises the guide window, which shows one of six help pages chosen by index. Pages are opened
 * either through the guide button of the window they explain or by calling GuideManager directly,
 * and the label text is compared with the manager's own messages or with literal text. Visibility
 * and sounds come from the popup system, so the tests clear the recorded plays before the action
 * they measure.
 */
#include <gtest/gtest.h>

#include <string>

#include "../scene/main_scene_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "shell/audio_clip_names.h"
#include "shell/game_manager.h"
#include "shell/guide_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori::testing {
namespace {

const std::string kGuide = std::string(paths::kPopups) + "/" + paths::kGuidePopup;

class GuideTest : public MainSceneTest {
 protected:
  // AllPopupDown hides whatever the load left open and plays close sounds even for hidden windows,
  // so the plays are cleared after it and not before.
  void SetUp() override {
    Load();
    Frame();
    PopupUiManager::instance->AllPopupDown();
    audio().ClearPlays();
  }
  GuideManager& Guide() { return *Object(kGuide).GetComponent<GuideManager>(); }
  std::string GuideText() {
    return Object(kGuide + "/" + paths::kContent + "/" + paths::kGuideText).GetComponent<engine::Label>()->text();
  }
  // Runs the button's listeners directly, without a pointer event.
  void Press(const std::string& path) { Object(path).GetComponent<engine::Button>()->onClick.Invoke(); }
};

// Each page opens from the window it explains, with the window-open sound.
TEST_F(GuideTest, EachWindowsGuideButtonOpensItsOwnPage) {
  struct Case {
    void (PopupUiManager::*open)();
    const char* window;
    const char* button;
    int page;
    const char* starts_with;
  };
  // The inventory window appears twice because it has two guide buttons: the general one leads to
  // page 3 and the random box one to page 5.
  const Case cases[] = {
      {&PopupUiManager::OpenStatus, paths::kStatusPopup, paths::kGuideButton, 0, "STR : 스탯공격력에 영향을 줍니다.\nDEX"},
      {&PopupUiManager::OpenBoss, paths::kBossPopup, paths::kGuideButton, 1, "이지 모드 : HP 3,000, 패턴 단순함\n"},
      {&PopupUiManager::OpenMapChange, paths::kMapPopup, paths::kGuideButton, 2, "초록색 몬스터 : "},
      {&PopupUiManager::OpenInventory, paths::kInventoryPopup, paths::kGuideButton, 3, "봉인 또는 장착된 아이템은"},
      {&PopupUiManager::OpenEnchant, paths::kEnchantPopup, paths::kGuideButton, 4, "강화의 방식은 총 세가지다.\n"},
      {&PopupUiManager::OpenInventory, paths::kInventoryPopup, paths::kRandomBoxGuideButton, 5, "랜덤 박스의 구성은"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    PopupUiManager& popups = *PopupUiManager::instance;
    (popups.*c.open)();
    // Opening the window plays the same clip as opening the guide. Without this the count below
    // would be 2.
    audio().ClearPlays();
    Press(std::string(paths::kPopups) + "/" + c.window + "/" + c.button);
    EXPECT_TRUE(Shown(kGuide));
    EXPECT_EQ(GuideText(), Guide().guide_msg[static_cast<std::size_t>(c.page)]);
    // rfind with position 0 can match only at the very start, so this is a prefix test; the text
    // is printed on failure.
    EXPECT_EQ(GuideText().rfind(c.starts_with, 0), 0u) << GuideText();
    EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
    // The guide is drawn over the window that opened it.
    EXPECT_GT(Object(kGuide).SiblingIndex(), Object(std::string(paths::kPopups) + "/" + c.window).SiblingIndex());
    // Hides the guide as well, so that the next case proves its own button opened it.
    popups.AllPopupDown();
  }
}

TEST_F(GuideTest, PageOneIsTheBossTableAndTheTextsStandAsWritten) {
  Guide().OpenGuideButton(1);
  // The whole page is spelled out here, since comparing it with guide_msg would not notice a
  // changed text.
  EXPECT_EQ(GuideText(),
            "이지 모드 : HP 3,000, 패턴 단순함\n노말 모드 : HP 80,000, 패턴 그럭저럭\n하드 모드 : HP 1,200,000, 패턴 "
            "어려움\n카오스 모드 : HP 27,000,000, 패턴 괴랄함\n\n설마 잡겠어 모드 : HP 1,500,000,000, 관상용 보스\n\n보스 "
            "클리어 시, 1시간 후에 입장이 가능하다.(모드별로 적용)\n보스맵에선 부활해도 사냥터로 이동되며 부활스킬도 적용되지 "
            "않습니다.\n\n타임어택은 시간제한없이 자유롭게 이용 가능하며 자동사냥 기능을 사용할 수 있습니다.(라운드에 따른 "
            "경험치 버프)");
  // "<" and "%" are text here, not markup.
  Guide().OpenGuideButton(4);
  EXPECT_NE(GuideText().find("\n\n< 등급업 확률 >\n싸구려 책 : 에픽 5%/유니크 0%/레전더리 0%\n"), std::string::npos);
  EXPECT_FALSE(Object(kGuide + "/" + paths::kContent + "/" + paths::kGuideText).GetComponent<engine::Label>()->rich_text);
  Guide().OpenGuideButton(3);
  EXPECT_EQ(GuideText(), "봉인 또는 장착된 아이템은 판매할 수 없다.\n인벤토리 창은 스킬 업그레이드를 통해 확장할 수 있다.");
}

TEST_F(GuideTest, TheGuideOpensWhileTheCharacterIsDeadAndInABossFight) {
  // Most feature windows refuse to open for a dead character; the guide has no such condition.
  GameManager::instance->player_life = false;
  Guide().OpenGuideButton(2);
  EXPECT_TRUE(Shown(kGuide));
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
  EXPECT_EQ(GuideText(), Guide().guide_msg[2]);
  GameManager::instance->player_life = true;
  // The guide must be hidden again, or the last check would pass on the window left from the first
  // half.
  Guide().CloseGuideButton();
  GameManager::boss_mode = true;
  Guide().OpenGuideButton(1);
  EXPECT_TRUE(Shown(kGuide));
}

TEST_F(GuideTest, CloseGuideButtonAndTheWindowsCloseButtonHideItWithTheCloseSound) {
  for (bool by_window : {false, true}) {
    SCOPED_TRACE(by_window);
    Guide().OpenGuideButton(0);
    // Drops the open sound, so the close clip is the one left to count on both routes.
    audio().ClearPlays();
    if (by_window) {
      Press(kGuide + "/" + paths::kCloseButton);
    } else {
      Guide().CloseGuideButton();
    }
    EXPECT_FALSE(Shown(kGuide));
    EXPECT_EQ(PlayCount(clips::kPopClose), 1);
  }
}

TEST_F(GuideTest, AnIndexOutsideTheSixPagesOpensNothing) {
  // -1 and 6 are the nearest indices on either side of the valid range 0 to 5. A refused index
  // must also stay silent, as the check after the loop shows.
  for (int index : {-1, 6, 1000}) {
    Guide().OpenGuideButton(index);
    EXPECT_FALSE(Shown(kGuide)) << index;
  }
  EXPECT_TRUE(audio().plays().empty());
}

}  // namespace
}  // namespace dotori::testing
