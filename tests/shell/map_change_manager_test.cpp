/*
 * Tests the window in which the player picks the monster kind and level to hunt. The window keeps
 * a provisional choice in select_slot_num and tmp_level_index, which the slot and level buttons
 * change. SaveButton then either refuses the pair with an alert or stores it and reloads the
 * scene. The tests press the real buttons, then compare the labels, the provisional fields,
 * GameManager, PrefsDatabase and the scene's load count. Opening the window first matters, since
 * that is when it takes over the hunted kind and builds its slots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "field/mob_respawn.h"
#include "../scene/main_scene_fixture.h"
#include "persistence/prefs_database.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "shell/audio_clip_names.h"
#include "shell/game_manager.h"
#include "shell/map_change_manager.h"
#include "shell/popup_ui_manager.h"
#include "shell/select_item_slot.h"

namespace dotori::testing {
namespace {

const std::string kWindow = std::string(paths::kPopups) + "/" + paths::kMapPopup;
const std::string kSlots = kWindow + "/Content/KindList/Content";

class MapChangeTest : public MainSceneTest {
 protected:
  void SetUp() override {
    Load();
    Frame();
  }

  // Clears the sound of opening, so that Clicks counts only what the test does afterwards. The
  // assertion inside ends this helper and not the calling test.
  void Open() {
    PopupUiManager::instance->OpenMapChange();
    ASSERT_TRUE(Shown(kWindow));
    audio().ClearPlays();
  }
  MapChangeManager& Map() { return *Object(kWindow).GetComponent<MapChangeManager>(); }
  std::string Text(const std::string& path) { return Object(kWindow + "/" + path).GetComponent<engine::Label>()->text(); }
  void Press(const std::string& button) { Object(kWindow + "/Content/" + button).GetComponent<engine::Button>()->onClick.Invoke(); }
  int Clicks() { return PlayCount(clips::kClick); }
  // Presses the level buttons from the lowest level up to `level_index`.
  void ChooseLevel(int level_index) {
    // Twenty presses are more than the sixteen steps the list has, so the index ends at 0 wherever
    // it began. Counting up from there makes index 13 mean level 130.
    for (int i = 0; i < 20; ++i) Press("PrevLvButton");
    for (int i = 0; i < level_index; ++i) Press("NextLvButton");
  }
  void ChooseKind(int code) {
    // The slots are named after their kind code, so the code is the last part of the path.
    Object(kSlots + "/" + std::to_string(code)).GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST_F(MapChangeTest, TheFirstShowingListsEveryKindInItsColourAndMarksTheHuntedOne) {
  Open();
  const engine::GameObject& slots = Object(kSlots);
  ASSERT_EQ(slots.ChildCount(), 15u);
  const auto& kinds = DataManager::instance->mob_default_dict;
  int index = 0;
  for (const auto& [code, kind] : kinds) {
    // Slots follow the order of the kind table. In each slot, child 0 is the coloured name and
    // child 1 the marker of the hunted kind.
    const engine::GameObject& slot = slots.Child(static_cast<std::size_t>(index++));
    EXPECT_EQ(slot.name(), std::to_string(code));
    EXPECT_EQ(slot.Child(0).GetComponent<engine::Label>()->text(),
              std::string(MapChangeManager::NameColorTag(kind.name)) + kind.name + "</color>");
    // Nothing was stored before the load, so kind 1 is hunted and it alone carries the marker.
    EXPECT_EQ(slot.Child(1).activeSelf(), code == 1) << code;
  }
  EXPECT_EQ(Text("Content/NameText"), kinds.Find(1)->name);
  EXPECT_EQ(Text("Content/InfoText"), kinds.Find(1)->description);
  EXPECT_EQ(Text("Content/LevelText"), "Lv. 1");
  EXPECT_EQ(Map().select_slot_num, 1);
}

TEST_F(MapChangeTest, NameColoursFollowTheFirstThreeCharacters) {
  EXPECT_EQ(MapChangeManager::NameColorTag("초록색 도끼든 고블린"), "<color=#0BA128>");
  EXPECT_EQ(MapChangeManager::NameColorTag("파란색 창든 고블린"), "<color=#03A1F3>");
  EXPECT_EQ(MapChangeManager::NameColorTag("노란색 칼든 고블린"), "<color=#F1EB31>");
  EXPECT_EQ(MapChangeManager::NameColorTag("빨간색 도끼든 고블린"), "<color=#F31D1D>");
  EXPECT_EQ(MapChangeManager::NameColorTag("고블린 저격수"), "<color=#E7E7E7>");
  // Two characters cannot match a three-character colour word, so a short name gets the default
  // colour, just as a name without a colour word does.
  EXPECT_EQ(MapChangeManager::NameColorTag("초록"), "<color=#E7E7E7>");
}

TEST_F(MapChangeTest, TheLevelButtonsClickButStopAtLevelOneAndLevel160) {
  Open();
  Press("PrevLvButton");
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Text("Content/LevelText"), "Lv. 1");
  EXPECT_EQ(Map().tmp_level_index, 0);
  // Sixteen steps lead from index 0 to index 16, level 160, the last real level in a list padded
  // with zeros.
  for (int i = 0; i < 16; ++i) Press("NextLvButton");
  EXPECT_EQ(Text("Content/LevelText"), "Lv. 160");
  Press("NextLvButton");
  // 1 press at the bottom, 16 steps and 1 press at the top make 18: a press that changes nothing
  // still clicks.
  EXPECT_EQ(Clicks(), 18);
  EXPECT_EQ(Text("Content/LevelText"), "Lv. 160");
  EXPECT_EQ(Map().tmp_level_index, 16);
  Press("PrevLvButton");
  EXPECT_EQ(Text("Content/LevelText"), "Lv. 150");
}

TEST_F(MapChangeTest, TappingAKindShowsItButLeavesTheMarkersAndOnlyWhileShown) {
  Open();
  ChooseKind(5);
  const MobDefaultData& kind = *DataManager::instance->mob_default_dict.Find(5);
  EXPECT_EQ(Map().select_slot_num, 5);
  EXPECT_EQ(Text("Content/NameText"), kind.name);
  EXPECT_EQ(Text("Content/InfoText"), kind.description);
  // The markers show what is being hunted, not what is being looked at, so a tap must not move
  // them.
  EXPECT_TRUE(Object(kSlots + "/1").Child(1).activeSelf());
  EXPECT_FALSE(Object(kSlots + "/5").Child(1).activeSelf());

  PopupUiManager::instance->CloseMapChange();
  // Raises the selection event directly while the window is hidden. The selection staying at 5
  // shows that a hidden window does not react to it.
  SelectItemSlot::SendSelectData.Raise(7);
  EXPECT_EQ(Map().select_slot_num, 5);
  // Showing it again starts from the hunted kind and from the level left last time.
  ChooseLevel(0);
  PopupUiManager::instance->OpenMapChange();
  // The level was brought down to 0 while the window was hidden, so this press makes it 1. After
  // closing and reopening, the level is still 1 but the kind has gone back from 5 to the hunted 1.
  Press("NextLvButton");
  PopupUiManager::instance->CloseMapChange();
  PopupUiManager::instance->OpenMapChange();
  EXPECT_EQ(Map().select_slot_num, 1);
  EXPECT_EQ(Map().tmp_level_index, 1);
  // Repeated showings must reuse the slots; building them again would give more than 15.
  EXPECT_EQ(Object(kSlots).ChildCount(), 15u);
}

// One kind and level pair with the message expected on saving. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct BandCase {
  const char* name;
  int kind;
  int level_index;
  const char* refusal;  // nullptr: saved
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base next
// to the one MapChangeTest already has.
class MapBandTest : public MapChangeTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(MapBandTest, AChoiceOutsideItsBandIsRefusedAndOneInsideIsStoredAndReloadsTheField) {
  const BandCase& c = GetParam();
  Open();
  ChooseLevel(c.level_index);
  ChooseKind(c.kind);
  // The level buttons have clicked many times by now; the checks below count the sounds of
  // SaveButton alone.
  audio().ClearPlays();
  const int loads = scene().LoadCount();
  Map().SaveButton();
  // The load count is compared after a frame has passed, not straight after the button call.
  Frame();

  if (c.refusal != nullptr) {
    EXPECT_TRUE(Shown(kWindow + "/AlertDialog"));
    EXPECT_EQ(Text("AlertDialog/Message"), c.refusal);
    // A refusal shows the alert without a click and leaves the window open, the hunted pair
    // unchanged and the player's choice in place.
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(Shown(kWindow));
    EXPECT_EQ(scene().LoadCount(), loads);
    EXPECT_EQ(GameManager::instance->mob_index, 1);
    EXPECT_EQ(GameManager::instance->mob_level_index, 0);
    EXPECT_EQ(PrefsDatabase::instance->mob_index, 1);
    EXPECT_EQ(Map().select_slot_num, c.kind);
    EXPECT_EQ(Map().tmp_level_index, c.level_index);
    return;
  }
  EXPECT_EQ(Clicks(), 1);
  // Stops here if no reload took place, since the checks that follow read the reloaded scene.
  ASSERT_EQ(scene().LoadCount(), loads + 1);
  // The reloaded field hunts the new kind and level, and a fresh start finds them stored.
  EXPECT_EQ(GameManager::instance->mob_index, c.kind);
  EXPECT_EQ(GameManager::instance->mob_level_index, c.level_index);
  EXPECT_FALSE(Shown(kWindow));
  Frame();
  EXPECT_EQ(scene().Find("MobRespawn")->GetComponent<MobRespawn>()->mob, MobRespawn::MobTemplatePath(c.kind));
  // A second load shows that the pair came from the settings and not from state left by the first
  // reload.
  Load();
  Frame();
  EXPECT_EQ(GameManager::instance->mob_index, c.kind);
  EXPECT_EQ(GameManager::instance->mob_level_index, c.level_index);
}

// Kinds up to 12 are expected to save up to level index 12 (level 120), and kinds from 13 on from
// index 13 (level 130). Kinds 12 and 13 are tried on both sides of that border.
INSTANTIATE_TEST_SUITE_P(Bands, MapBandTest,
                         ::testing::Values(BandCase{"Goblin12At130", 12, 13, "얘네는 120까지만 가능해"},
                                           BandCase{"Goblin12At120", 12, 12, nullptr},
                                           BandCase{"Goblin1At160", 1, 16, "얘네는 120까지만 가능해"},
                                           BandCase{"Goblin3At1", 3, 0, nullptr},
                                           BandCase{"Kind13At120", 13, 12, "얘네는 130부터만 가능해"},
                                           BandCase{"Kind13At130", 13, 13, nullptr},
                                           BandCase{"Kind15At1", 15, 0, "얘네는 130부터만 가능해"},
                                           BandCase{"Kind15At160", 15, 16, nullptr}),
                         [](const ::testing::TestParamInfo<BandCase>& param) { return std::string(param.param.name); });

TEST_F(MapChangeTest, ADamagedStoredLevelStartsTheWindowAtALevelThatExists) {
  // 40 is beyond the whole list. The window must bring it down to 16, the highest real level,
  // before it looks up the text.
  GameManager::instance->mob_level_index = 40;
  Open();
  EXPECT_EQ(Map().tmp_level_index, 16);
  EXPECT_EQ(Text("Content/LevelText"), "Lv. 160");
}

}  // namespace
}  // namespace dotori::testing
