/*
 * Tests the texts and images that GameUiManager draws on the HUD. Its static text functions are
 * called directly with plain numbers, without a scene. The remaining tests load the main scene,
 * attach their own labels and badge to the HUD's references, change PrefsDatabase or DataManager,
 * and advance one frame so that the HUD redraws from them. The potion test also follows data the
 * other way, as the HUD itself clears a used-up potion from the inventory and the settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/data_manager.h"
#include "../scene/main_scene_fixture.h"
#include "persistence/prefs_database.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/game_ui_manager.h"

namespace dotori::testing {
namespace {

struct PlayTimeCase {
  std::int32_t minutes;
  const char* text;
};

class PlayTimeTextTest : public ::testing::TestWithParam<PlayTimeCase> {};

TEST_P(PlayTimeTextTest, ShowsHoursAndMinutesWithAtLeastTwoDigitsEach) {
  EXPECT_EQ(GameUiManager::PlayTimeText(GetParam().minutes), GetParam().text);
}

// 125 minutes is 2 × 60 + 5, giving 02 and 05. 6000 minutes is 100 hours, which shows that two
// digits are a minimum width and not a limit.
INSTANTIATE_TEST_SUITE_P(Cases, PlayTimeTextTest,
                         ::testing::Values(PlayTimeCase{0, "00시간 00분"}, PlayTimeCase{125, "02시간 05분"},
                                           PlayTimeCase{6000, "100시간 00분"}, PlayTimeCase{59, "00시간 59분"}));

TEST(BonusExpTextsTest, MirrorTheExperienceFormula) {
  // The arguments are DEX, time attack, potion and rebirth. Each DEX point adds 0.1 %, so 37 gives
  // 3.7; the time attack value is shown as it is; a potion value of 1 gives 200; three rebirths
  // give 3 × 25 = 75.
  EXPECT_EQ(GameUiManager::BonusExpTexts(37, 12, 1, 3),
            (std::array<std::string, 4>{"DEX 추가 EXP : +3.7%", "타임어택 추가 EXP : +12%", "포션 추가 EXP : +200%",
                                        "환생 추가 EXP : +75%"}));
  EXPECT_EQ(GameUiManager::BonusExpTexts(0, 0, 0, 0),
            (std::array<std::string, 4>{"DEX 추가 EXP : +0.0%", "타임어택 추가 EXP : +0%", "포션 추가 EXP : +0%",
                                        "환생 추가 EXP : +0%"}));
  EXPECT_EQ(GameUiManager::BonusExpTexts(1000, 0, 0, 8)[0], "DEX 추가 EXP : +100.0%");
  EXPECT_EQ(GameUiManager::BonusExpTexts(1000, 0, 0, 8)[3], "환생 추가 EXP : +200%");
}

// The HUD over the real main scene, with labels of its own for the lines the layout does not show.
class HudTest : public MainSceneTest {
 protected:
  // Must run first in each test, because hud is null until then. The HUD redraws from these
  // references, so they have to be set before the frame whose output is checked.
  void LoadAndStart() {
    Load();
    RunFor(2.5f);
    hud = scene().Find("Canvas/Hud/StatusHud")->GetComponent<GameUiManager>();
    auto& holder = scene().CreateObject("TestLabels");
    auto label = [&holder](const char* name) {
      auto& l = holder.scene().CreateObject(name, &holder).AddComponent<engine::Label>();
      return l.RefAs(&l);
    };
    hud->nickname_text = label("Nickname");
    hud->play_time_text = label("PlayTime");
    // The four labels share one name because the tests reach them by array index: 2 is the potion
    // line and 3 the rebirth line.
    for (std::size_t i = 0; i < 4; ++i) hud->bonus_exp_text[i] = label("Bonus");
    auto& badge = holder.scene().CreateObject("Badge", &holder).AddComponent<engine::Image>();
    hud->rebirth_image = badge.RefAs(&badge);
  }
  static std::string Text(const engine::ComponentRef<engine::Label>& label) { return label.Get()->text(); }

  GameUiManager* hud = nullptr;
};

TEST_F(HudTest, TheBadgeAndTheRebirthLineFollowEveryRebirthCount) {
  LoadAndStart();
  for (int count = 0; count <= 8; ++count) {
    SCOPED_TRACE(count);
    PrefsDatabase::instance->rebirth_count = count;
    Frame();
    // The count is appended to a fixed "rebirth0", which holds for the single digits 0 to 8.
    EXPECT_EQ(hud->rebirth_image.Get()->sprite(), "Rebirth Icon/rebirth0" + std::to_string(count));
    EXPECT_EQ(Text(hud->bonus_exp_text[3]), "환생 추가 EXP : +" + std::to_string(count * 25) + "%");
  }
}

TEST_F(HudTest, TheNicknamePlayTimeAndPotionLineAreRedrawnEveryFrame) {
  LoadAndStart();
  PrefsDatabase::instance->nickname = "도토리";
  DataManager::instance->record_data.play_time = 125;
  PrefsDatabase::instance->buff_use02 = 1;
  Frame();
  EXPECT_EQ(Text(hud->nickname_text), "[ 도토리 ]");
  EXPECT_EQ(Text(hud->play_time_text), "02시간 05분");
  EXPECT_EQ(Text(hud->bonus_exp_text[2]), "포션 추가 EXP : +200%");
}

TEST_F(HudTest, ARegisteredPotionShowsItsCountAndIsUnregisteredWhenItRunsOut) {
  LoadAndStart();
  EXPECT_EQ(hud->potion_img[0].Get()->sprite(), "Images/Item/0000");
  EXPECT_EQ(Text(hud->potion_count[0]), "");
  auto& items = DataManager::instance->inventory_data.item_dict;
  // The count is set on a separate ItemData, so the shared item table keeps its own entry
  // unchanged.
  ItemData red = DataManager::instance->item_dict.at(1).DeepCopy();
  red.count = 3;
  items.Set(1, red);
  PrefsDatabase::instance->equip_potion_code = 1;
  hud->potion_img[0].Get()->SetSprite("Images/Item/0001");  // as the inventory registers it
  Frame();
  EXPECT_EQ(Text(hud->potion_count[0]), "x3");
  // A count of 0 makes the next frame empty the slot, remove the inventory entry and reset the
  // registered code. After that frame, items.at(1) no longer has an entry to return.
  items.at(1).count = 0;
  Frame();
  EXPECT_EQ(Text(hud->potion_count[0]), "");
  EXPECT_EQ(hud->potion_img[0].Get()->sprite(), "Images/Item/0000");
  EXPECT_FALSE(items.ContainsKey(1));
  EXPECT_EQ(PrefsDatabase::instance->equip_potion_code, 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().GetInt("equip_potion_code", -1), 0);
}

}  // namespace
}  // namespace dotori::testing
