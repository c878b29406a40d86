#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../scene/main_scene_fixture.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "shell/loading_manager.h"
#include "shell/popup_ui_manager.h"

namespace dotori::testing {
namespace {

const std::string kPanel = std::string(paths::kCanvas) + "/" + paths::kLoadingPanel;
// A frame time that adds up without rounding: 24 frames are exactly 1.5 s, 48 exactly 3 s.
constexpr float kExactFrame = 0.0625f;

// Every tip, as the player reads them.
const std::vector<std::string>& Tips() {
  static const std::vector<std::string> tips{
      "로딩중..",
      "개발자 곧 전역합니다..",
      "지나칠 현질은 정신건강에 해롭습니다.",
      "스킬을 통해 강화 횟수를 늘릴 수 있습니다.",
      "리턴 주문서는 실패한 횟수를 복구할 수 있습니다.",
      "캐릭터의 레벨이 높아질수록 젠속도가 빨라집니다.",
      "'겁나좋은 책'에서는 좋은 옵션만 나옵니다.",
      "보스를 잡으면 희귀한 아이템이 많이 나옵니다.",
      "보스는 클리어 기준으로 1시간 대기시간이 생깁니다.",
      "STR은 스탯공격력에 영향을 줍니다.",
      "DEX는 경험치(직접 찍은 DEX만), 이동속도와 방어력에 영향을 줍니다.",
      "LUK는 강화확률(직접 찍은 LUK만)과 아이템 드롭율, 회피율에 영향을 줍니다.",
      "랜덤박스는 몬스터를 잡으면 낮은 확률로 드롭됩니다.",
      "랜덤박스를 사용하려면 황금열쇠(보스드랍)가 필요해요.",
      "전역하고 업데이트 많이 하겠습니다.",
      "몬스터는 자신과 비슷한 레벨의 장비만 드롭합니다.",
      "기본 방패는 저레벨 몬스터에게 드롭됩니다.",
      "100레벨부터는 환생을 할 수 있습니다.",
      "환생은 총 8회까지 가능합니다.",
      "환생을 하면 더 많은 능력치를 부여받게 됩니다.",
      "광고 시청을 하면 경험치/드롭율 포션을 얻을 수 있습니다.",
      "환생 횟수에 따라 추가적인 경험치 버프가 생깁니다.",
      "100레벨 이후에 환생하게 되면 그만큼의 경험치는 손실되니 주의하세요!",
      "어플을 삭제하면 데이터가 날아가니 주의하세요!",
      "슬롯이 부족할 때는 상점 또는 스킬샵으로 가보세요.",
      "스킬 공격 시에는 다음 공격에 3초간 쿨타임이 생겨요!",
  };
  return tips;
}

class LoadingTest : public MainSceneTest {
 protected:
  // The scene's first frame takes no time; the first launch's tutorial is then put away, so the
  // game clock runs from exactly 0.
  void LoadAndStart() {
    Load();
    scene().Tick(0.0f);
    PopupUiManager::instance->CloseTutorial();
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  }
  void ExactFrames(int count) {
    for (int i = 0; i < count; ++i) scene().Tick(kExactFrame);
  }
  LoadingManager& Loading() { return *Object(kPanel).GetComponent<LoadingManager>(); }
  std::string Percent() { return Object(kPanel + "/" + paths::kLoadingPercent).GetComponent<engine::Label>()->text(); }
  std::string Tip() { return Object(kPanel + "/" + paths::kLoadingTip).GetComponent<engine::Label>()->text(); }
  float Fill() {
    return Object(kPanel + "/" + paths::kLoadingGage + "/" + paths::kGageFill).GetComponent<engine::Image>()->fill_amount();
  }
};

TEST_F(LoadingTest, GaugeAndPercentFollowTheGameClockAndThePanelGoesOnTheFirstFrameAfterThreeSeconds) {
  struct Case {
    int frames;  // of 1/16 s, counted from the start
    const char* percent;
    float fill;
    bool shown;
  };
  const Case cases[] = {
      {1, "2 %", 0.0625f / 3.0f, true},     // 2.08 truncated
      {24, "50 %", 0.5f, true},             // 1.5 s
      {47, "97 %", 2.9375f / 3.0f, true},   // 97.9 truncated, not rounded
      {48, "100 %", 1.0f, true},            // exactly 3 s is not yet past it
      {49, "102 %", 1.0f, false},           // the first frame after 3 s: gone
  };
  LoadAndStart();
  int done = 0;
  for (const Case& c : cases) {
    ExactFrames(c.frames - done);
    done = c.frames;
    SCOPED_TRACE(c.frames);
    EXPECT_EQ(Percent(), c.percent);
    EXPECT_FLOAT_EQ(Fill(), c.fill);
    EXPECT_EQ(Shown(kPanel), c.shown);
  }
  // Its progress stops with it, and it does not come back in this load.
  const float stopped = Loading().time;
  RunFor(5.0f);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_FLOAT_EQ(Loading().time, stopped);
}

TEST_F(LoadingTest, EachLoadShowsOneOfTheTwentySixTipsDrawnUniformly) {
  for (int forced : {0, 1, 13, 25}) {
    SCOPED_TRACE(forced);
    // Only the tip's draw is forced; every other draw takes the low end of its range.
    engine::Random::SetOverride({[forced](int a, int b) { return b == LoadingManager::kTipCount ? forced : a; }, {}});
    LoadAndStart();
    EXPECT_EQ(Tip(), Tips()[static_cast<std::size_t>(forced)]);
    EXPECT_EQ(Loading().loading_msg.size(), Tips().size());
    EXPECT_TRUE(std::equal(Tips().begin(), Tips().end(), Loading().loading_msg.begin()));
    engine::Random::ClearOverride();
  }
  // Unforced, a reload shows a tip from the list again.
  LoadAndStart();
  EXPECT_NE(std::find(Tips().begin(), Tips().end(), Tip()), Tips().end()) << Tip();
}

TEST_F(LoadingTest, ThePanelCoversTheHudButLiesUnderTheWindowsSoTheFirstTutorialShowsOverIt) {
  keep_first_launch_tutorial = true;
  Load();
  Frame();
  const engine::GameObject& canvas = Object(paths::kCanvas);
  const std::size_t panel = Object(kPanel).SiblingIndex();
  EXPECT_EQ(panel, Object(paths::kHud).SiblingIndex() + 1);
  EXPECT_LT(panel, Object(paths::kPopups).SiblingIndex());
  EXPECT_LT(panel, Object(paths::kDialogs).SiblingIndex());
  EXPECT_EQ(&canvas, Object(kPanel).parent());
  // The first launch's tutorial stops the game clock, and the panel's with it.
  EXPECT_TRUE(Shown(std::string(paths::kPopups) + "/" + paths::kTutorialPopup));
  Frames(600);
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_EQ(Percent(), "0 %");
}

}  // namespace
}  // namespace dotori::testing
