/*
 * Plays the progression features through the loaded main scene, where the real buttons, events and
 * HUD are wired together. Tests load the scene, let it run for a frame or longer, write player
 * figures directly or raise a MobHit event, and then read the result from labels, image fills,
 * object visibility or the player data. Objects are found by path, so a renamed or moved object
 * fails here even if its logic still works. Much of the code depends on time: texts follow in one
 * frame, while eased gauges, the magnet and the notices need simulated seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/main_scene_fixture.h"
#include "data/data_manager.h"
#include "field/drop_names.h"
#include "field/mob_hit.h"
#include "field/mob_item_drop.h"
#include "field/mob_respawn.h"
#include "persistence/prefs_database.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scene/main_scene_paths.h"
#include "shell/popup_ui_manager.h"
#include "support/canvas_layout.h"

namespace dotori::testing {
namespace {

// The drops, the level-up, the revives and rebirth as the real main scene wires them.
class FieldPlaySceneTest : public MainSceneTest {
 protected:
  // The helpers build on each other: Status is a path below the HUD, and DeathChoice reaches
  // through the popup's content object to its buttons.
  static std::string Hud(const char* name) { return std::string(paths::kHud) + "/" + name; }
  static std::string Status(const char* name) { return Hud(paths::kStatusHud) + "/" + name; }
  static std::string Dialog(const char* name) { return std::string(paths::kDialogs) + "/" + name; }
  static std::string DeathChoice(const char* name) {
    return std::string(paths::kPopups) + "/" + paths::kDeathPopup + "/" + paths::kContent + "/" + name;
  }

  // Goes through the button's own onClick, so a handler that was not wired in the scene makes the
  // test fail.
  void Click(const std::string& path) { Object(path).GetComponent<engine::Button>()->onClick.Invoke(); }
  std::string Text(const std::string& path) { return Object(path).GetComponentInChildren<engine::Label>(true)->text(); }
  // Reads the eased bar, which trails the real value; the front bar is a separate image under the
  // same gauge.
  float Fill(const char* gage) {
    return Object(Status(gage) + "/" + paths::kGageFill).GetComponent<engine::Image>()->fill_amount();
  }
  // Looked up through the instance on each call, so no reference is held across a scene reload.
  PlayerData& Player() { return DataManager::instance->player_data; }
};

TEST_F(FieldPlaySceneTest, TheHudShowsTheLevelGoldHpAndExperience) {
  Load();
  // No mob comes out to change the figures while the gauges ease toward them.
  Object("MobRespawn").GetComponent<MobRespawn>()->gen_delay = 1.0e9f;
  RunFor(2.5f);  // past the start-up's stat recalculation
  Player().level = 37;
  Player().gold = 1234567;
  Player().total_hp = 200;
  Player().current_hp = 50;
  Player().exp = DataManager::instance->exp_dict.at(37) / 2;
  // One frame is enough for the texts. The fills then get eight seconds to ease to 50 / 200 = 0.25
  // and to half of the requirement.
  Frame();
  EXPECT_EQ(Text(Status(paths::kLevelText)), "37");
  EXPECT_EQ(Text(Status(paths::kGoldText)), "1,234,567 G");
  EXPECT_EQ(Text(Status(paths::kHpGage)), "50 / 200");
  EXPECT_EQ(Text(Status(paths::kExpGage)), "50.0 %");
  RunFor(8.0f);
  EXPECT_NEAR(Fill(paths::kHpGage), 0.25f, 0.01f);
  EXPECT_NEAR(Fill(paths::kExpGage), 0.5f, 0.01f);

  // A level-up leaves less experience than the gauge shows: it empties at once, then climbs.
  Player().level = 38;
  Player().exp = DataManager::instance->exp_dict.at(38) / 10;
  Frame();
  EXPECT_EQ(Fill(paths::kExpGage), 0.0f);
  RunFor(8.0f);
  EXPECT_NEAR(Fill(paths::kExpGage), 0.1f, 0.01f);

  Player().level = PlayerData::MAX_LEVEL;
  Player().gold = 0;
  // The experience is still a tenth of level 38's requirement, so the MAX text and the full bar
  // come from the level alone.
  RunFor(8.0f);
  EXPECT_EQ(Text(Status(paths::kExpGage)), "MAX");
  EXPECT_EQ(Text(Status(paths::kGoldText)), "0 G");
  EXPECT_NEAR(Fill(paths::kExpGage), 1.0f, 0.01f);
}

// The front bars agree with the numbers in the very frame they change; the eased fills behind
// them still trail as the display's own rule says.
TEST_F(FieldPlaySceneTest, TheGaugesFrontBarsMatchTheirNumbersAtOnce) {
  Load();
  Frame();
  const auto front = [&](const char* gage) {
    return Object(Status(gage) + "/" + paths::kGageFront).GetComponent<engine::Image>()->fill_amount();
  };
  // One frame after a loss the eased fill still shows most of what was lost.
  Player().current_hp = Player().total_hp;
  // Lets the eased fill settle near full first; otherwise its trailing after the loss could not be
  // told from the climb it had not finished.
  RunFor(10.0f);
  const float before = Fill(paths::kHpGage);
  EXPECT_GT(before, 0.5f);
  Player().current_hp = 0;
  Frame();
  EXPECT_EQ(front(paths::kHpGage), 0.0f);
  // The front bar is at 0 already, while the eased one may lose at most a tenth of its height in
  // this first frame.
  EXPECT_GT(Fill(paths::kHpGage), before * 0.9f);
  struct Case {
    std::int32_t hp;
    std::int32_t total;
    float exp_ratio;
    std::int32_t level;
    float hp_front;
    float exp_front;
  };
  // The last case gives 30 / 40 = 0.75 for HP, and a full experience bar at the top level although
  // only 0.3 of the requirement is set.
  for (const Case& c : {Case{100, 100, 0.5f, 10, 1.0f, 0.5f}, Case{25, 100, 0.0f, 10, 0.25f, 0.0f},
                        Case{0, 100, 0.9f, 10, 0.0f, 0.9f}, Case{30, 40, 0.3f, PlayerData::MAX_LEVEL, 0.75f, 1.0f}}) {
    Player().total_hp = c.total;
    Player().current_hp = c.hp;
    Player().level = c.level;
    // Multiplied in double because float would lose digits of a large requirement. The cast drops
    // the fraction, which the 0.01 tolerance below absorbs.
    Player().exp = static_cast<std::int64_t>(static_cast<double>(DataManager::instance->exp_dict.at(c.level)) *
                                             static_cast<double>(c.exp_ratio));
    Frame();
    EXPECT_NEAR(front(paths::kHpGage), c.hp_front, 0.001f) << c.hp << " / " << c.total;
    // What the frame itself left of the experience (a hit on a character at 0 HP costs some).
    const float exp_now =
        c.level == PlayerData::MAX_LEVEL
            ? 1.0f
            : static_cast<float>(Player().exp) / static_cast<float>(DataManager::instance->exp_dict.at(c.level));
    // The wider tolerance allows for what the frame took away; the bar is then held to the
    // experience really left, with the tighter 0.001.
    EXPECT_NEAR(exp_now, c.exp_front, 0.01f);
    EXPECT_NEAR(front(paths::kExpGage), exp_now, 0.001f) << c.level;
  }
}

TEST_F(FieldPlaySceneTest, ThePlayersFiguresAndButtonsSitInsideTheCanvasClearOfTheOtherHudParts) {
  Load();
  std::vector<std::string> parts;
  for (const char* name :
       {paths::kMagnetButton, paths::kRebirthButton, paths::kInventoryFullAlert, paths::kMenuButtonsName,
        paths::kMapInfoName, paths::kBossClearButton, "PotionSlot", "buff button01", "buff button02"}) {
    parts.push_back(Hud(name));
  }
  // The figures one by one.
  for (const char* name : {paths::kRebirthBadge, paths::kLevelCaption, paths::kLevelText, paths::kGoldIcon,
                           paths::kGoldText, paths::kHpGage, paths::kExpGage}) {
    // Added singly and not as one status block, so that an overlap between two figures inside the
    // block is found as well.
    parts.push_back(Status(name));
  }
  parts.push_back(Hud(paths::kNicknameText));
  parts.push_back(Hud(paths::kPlayTimeText));
  for (int line = 0; line < 4; ++line) parts.push_back(Hud(paths::kBonusExpLines) + "/Line" + std::to_string(line));
  std::vector<test_support::CanvasPart> placed;
  for (const std::string& part : parts) {
    // Rectangles are compared in canvas coordinates, which makes parts under different parents
    // comparable.
    placed.emplace_back(part, Object(part).GetComponent<engine::UiRect>()->CanvasRect());
  }
  EXPECT_TRUE(test_support::OnTheCanvasWithoutOverlap(placed));
}

TEST_F(FieldPlaySceneTest, AKillsCoinLandsInTheDropFolderAndTheMagnetTakesItAfterItsCoolDown) {
  Load();
  Frame();
  // Raises the event a kill would raise, so the coin appears without a fight and at a known place.
  MobHit::GoldDrop.Raise({4.0f, 0.0f}, 250);
  engine::GameObject& folder = Object(drop_names::kDropFolder);
  ASSERT_EQ(folder.ChildCount(), 1u);
  // The coin's object is named after its amount.
  EXPECT_EQ(folder.Child(0).name(), "250");
  // Read after the drop and before the first click, so the later difference is the coin alone.
  const std::int64_t gold = Player().gold;

  // This early click must collect nothing, as the magnet is still cooling down after the load; 31
  // seconds later the same click takes the coin.
  Click(Hud(paths::kMagnetButton));
  Frame();
  EXPECT_EQ(Player().gold, gold);
  RunFor(31.0f);
  Click(Hud(paths::kMagnetButton));
  Frame();
  EXPECT_EQ(Player().gold, gold + 250);
  EXPECT_EQ(folder.ChildCount(), 0u);
  EXPECT_GE(PlayCount("buff"), 1);
}

TEST_F(FieldPlaySceneTest, TheCharacterPicksUpByTouchAndAFullInventoryShowsTheNotice) {
  Load();
  Frame();
  engine::GameObject& character = Object("Player");
  ASSERT_NE(character.FindChild(drop_names::kItemPickArea), nullptr);
  const std::int64_t gold = Player().gold;
  // Dropped on the character's own position, so it is touched without any walking.
  MobHit::GoldDrop.Raise(character.position(), 30);
  Frames(2);
  EXPECT_EQ(Player().gold, gold + 30);
  EXPECT_GE(PlayCount("pick"), 1);

  // As many slots as pieces already held makes the inventory exactly full, whatever the start-up
  // put into it.
  Player().slot_count = static_cast<std::int32_t>(DataManager::instance->inventory_data.equip_list.size());
  MobItemDrop* drops = Object(drop_names::kMobItemDrop).GetComponent<MobItemDrop>();
  drops->GenerateItem(MobItemDrop::kEquipment, 5001, character.position(), 0);
  RunFor(1.2f);
  EXPECT_TRUE(Shown(Hud(paths::kInventoryFullAlert)));
  RunFor(2.5f);
  // With 52 slots there is room again. The refused piece must still be lying there, as it is
  // picked up without a second drop.
  Player().slot_count = 12 + 40;
  RunFor(0.1f);
  EXPECT_EQ(DataManager::instance->inventory_data.equip_list.back().code, 5001);
  // The notice does not vanish with the pickup; it is given time to run out.
  RunFor(2.5f);
  EXPECT_FALSE(Shown(Hud(paths::kInventoryFullAlert)));
}

TEST_F(FieldPlaySceneTest, ALevelUpPlaysItsEffectOverTheCharacter) {
  Load();
  Frame();
  // Exactly the requirement of level 1, so the raised event has a level-up to carry out.
  Player().exp = DataManager::instance->exp_dict.at(1);
  MobHit::LevelUp.Raise();
  engine::GameObject* effect = scene().Find("levelup");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->position().x, Object("Player").position().x, 0.01f);
  EXPECT_GE(PlayCount("levelup"), 1);
}

TEST_F(FieldPlaySceneTest, ReachingLevelNineOpensTheReviewRequest) {
  Load();
  Frame();
  Player().level = 8;
  // The request belongs to the level reached, so the test starts one below it with just enough
  // experience.
  Player().exp = DataManager::instance->exp_dict.at(8);
  MobHit::LevelUp.Raise();
  EXPECT_EQ(Player().level, 9);
  EXPECT_TRUE(Shown(Dialog(paths::kReviewPopup)));
}

TEST_F(FieldPlaySceneTest, TheRebirthButtonAsksAndItsDialogRebirths) {
  Load();
  Frame();
  Player().level = 50;
  Click(Hud(paths::kRebirthButton));
  // Level 50 is below the 100 a rebirth needs, so the message dialog answers and the confirmation
  // stays shut.
  EXPECT_TRUE(Shown(Dialog(paths::kMainDialogPopup)));
  EXPECT_FALSE(Shown(Dialog(paths::kRebirthDialog)));

  Player().level = 150;
  Click(Hud(paths::kRebirthButton));
  ASSERT_TRUE(Shown(Dialog(paths::kRebirthDialog)));
  Click(Dialog(paths::kRebirthDialog) + "/" + paths::kCloseButton);
  EXPECT_FALSE(Shown(Dialog(paths::kRebirthDialog)));
  // Closing the dialog must leave the level alone; the dialog is then opened afresh for the
  // confirmed rebirth.
  EXPECT_EQ(Player().level, 150);

  Click(Hud(paths::kRebirthButton));
  Click(Dialog(paths::kRebirthDialog) + "/" + paths::kOkButton);
  EXPECT_FALSE(Shown(Dialog(paths::kRebirthDialog)));
  EXPECT_EQ(Player().level, 1);
  EXPECT_EQ(PrefsDatabase::instance->rebirth_count, 1);
}

TEST_F(FieldPlaySceneTest, ReviveOnTheDeathPanelReloadsTheFieldWithThePenaltyKept) {
  Load();
  RunFor(2.5f);  // past the first login
  Player().level = 90;
  Player().exp = 300000;
  Player().total_hp = 1900;
  Player().current_hp = 0;
  // A death is staged by hand: the flag and the panel are set directly, so no mob has to kill the
  // character.
  GameManager::instance->player_life = false;
  PopupUiManager::instance->OpenDeath();
  ASSERT_TRUE(Shown(DeathChoice(paths::kReviveButton)));
  EXPECT_TRUE(Shown(DeathChoice(paths::kTalismanButton)));
  // The count is taken just before the click, so the start-up's own load is not mistaken for the
  // reload.
  const int loads = scene().LoadCount();

  Click(DeathChoice(paths::kReviveButton));
  Frames(3);
  EXPECT_EQ(scene().LoadCount(), loads + 1);
  EXPECT_TRUE(GameManager::instance->player_life);
  EXPECT_FALSE(Shown(std::string(paths::kPopups) + "/" + paths::kDeathPopup));
  EXPECT_EQ(Player().level, 90);
  // 300,000 less a tenth of level 90's 2,380,000 leaves 62,000. Reading it after the reload shows
  // that the reduced figure was carried over and not the old one.
  EXPECT_EQ(Player().exp, 62000);
  EXPECT_EQ(Player().current_hp, Player().total_hp);
}

TEST_F(FieldPlaySceneTest, TheTalismanButtonWithoutATalismanLeavesThePanelOpen) {
  Load();
  Frame();
  GameManager::instance->player_life = false;
  PopupUiManager::instance->OpenDeath();
  const int loads = scene().LoadCount();
  Click(DeathChoice(paths::kTalismanButton));
  Frames(2);
  // An unchanged load count after two frames shows that no reload was requested, not just that it
  // was late.
  EXPECT_EQ(scene().LoadCount(), loads);
  EXPECT_TRUE(Shown(std::string(paths::kPopups) + "/" + paths::kDeathPopup));
}

}  // namespace
}  // namespace dotori::testing
