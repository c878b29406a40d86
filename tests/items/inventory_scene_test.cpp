/*
 * Runs the real main scene without a display and works its item windows as a player would, by
 * clicks aimed at object paths. Tests put pieces and items into the live player data, hand a
 * script to Play, and then read the data and the widgets back. The long test carries one sword
 * through wearing, enchanting, a potential roll, a box, a sale and a restart, each step building
 * on the one before. The layout tests instead collect the rectangles of a window's parts and check
 * that they neither overlap nor leave the window.
 */
#include <algorithm>
#include <string>

#include "app/script.h"
#include "app/scenes.h"
#include "app/script_player.h"
#include "data/data_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scene/growth_windows.h"
#include "scene/item_window_paths.h"
#include "scene/main_scene_paths.h"
#include "scene/main_scene_fixture.h"
#include "items/inventory_manager.h"
#include "platform/ui/ui_rect.h"
#include "shell/popup_ui_manager.h"
#include "shell/select_item_slot.h"
#include "support/canvas_layout.h"

namespace dotori::items_test {
namespace {

const std::string kInventory = std::string(paths::kPopups) + "/" + paths::kInventoryPopup;
const std::string kInventoryContent = kInventory + "/" + paths::kContent;
const std::string kSelection = kInventoryContent + "/Selection";
// Children are addressed by name. Inventory slots are named by index, so "/0" is the first one.
const std::string kSlots = kInventoryContent + "/" + item_paths::kSlotList + "/" + item_paths::kSlotFolder;
const std::string kEnchant = std::string(paths::kPopups) + "/" + paths::kEnchantPopup;
const std::string kEnchantItems = kEnchant + "/" + paths::kContent + "/Items";
// Slots in the enchant window are addressed by item code instead, as in "/1001", so their position
// does not matter.
const std::string kEnchantSlots = kEnchantItems + "/" + item_paths::kSlotList + "/" + item_paths::kSlotFolder;

// The real main scene, headless, driven by scripted clicks on object paths.
class InventorySceneTest : public testing::MainSceneTest {
 protected:
  // Runs a script to its end and returns the number of errors. Callers assert 0, which stops the
  // test at the first step that failed; each error is also reported with its message. A script
  // that does not parse is recorded as a failure, but the call still goes on.
  int Play(const std::string& text) {
    app::ScriptParseResult parsed = app::ParseScript(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    app::ScriptPlayer::Hooks hooks;
    // Targets are looked up through the scene when the player asks, not when the script is built,
    // so a script may click things that an earlier line opens.
    hooks.locate = [this](std::string_view target) { return app::LocateOnCanvas(scene(), target); };
    hooks.error = [](const std::string& message) { ADD_FAILURE() << message; };
    app::ScriptPlayer player(std::move(parsed.lines), std::move(hooks));
    double now = 0.0;
    // Each pass hands the player the current time and then runs one scene frame. Time advances by
    // kFrame and not by the clock, so "wait 1.5" means simulated seconds and the result does not
    // depend on the machine's speed.
    while (!player.Finished()) {
      player.BeginFrame(now);
      Frame();
      now += static_cast<double>(testing::kFrame);
    }
    // One more frame lets the scene act on input from the script's last line.
    Frame();
    return player.ErrorCount();
  }
  // Ends with a newline, so clicks can be joined with + into one script; the short wait gives the
  // scene a few frames between them.
  static std::string Click(const std::string& path) { return "click " + path + "\nwait 0.1\n"; }

  // Goes through the instance pointer on every call, so it still reaches the current manager after
  // a second Load.
  DataManager& Data() { return *DataManager::instance; }
  InventoryData& Inventory() { return Data().inventory_data; }
  // Writes a held stack directly into the dictionary. The catalog entry is deep copied first,
  // because setting the count on it would change the catalog.
  void Give(int code, int count) {
    ItemData item = Data().item_dict.at(code).DeepCopy();
    item.count = count;
    Inventory().item_dict.Set(code, item);
  }
};

TEST_F(InventorySceneTest, APlayersInventoryEnchantBookBoxSealAndSaleSurviveARestart) {
  Load();
  RunFor(5.5f);  // the first-launch kit is in and worn, the update gift has been offered
  PopupUiManager::instance->CloseTutorial();
  Object(std::string(paths::kDialogs) + "/" + paths::kUpdateDialog).SetActive(false);
  // Set high enough for the sword added next to be worn; a level below the piece's own would end
  // in a refusal.
  Data().player_data.level = 80;
  // A sword picked up on the field.
  Inventory().equip_list.push_back(Data().equip_dict.at(5004).DeepCopy());
  // The sword was pushed last, so its index is size - 1, which is also the name of its slot.
  const int sword = static_cast<int>(Inventory().equip_list.size()) - 1;
  const std::int32_t attack = Data().player_data.offence_power;

  // Open the inventory, equip the sword: the attack rises.
  ASSERT_EQ(Play(Click(std::string(paths::kMenuButtons) + "/" + paths::kInventoryButton) +
                 Click(kSlots + "/" + std::to_string(sword)) + Click(kSelection + "/" + item_paths::kEquipButton)),
            0);
  EXPECT_EQ(Inventory().equip_weapon_index, sword);
  EXPECT_GT(Data().player_data.offence_power, attack);
  const std::int32_t worn_attack = Data().player_data.offence_power;

  // Enchant it with sure scrolls until its slots are spent.
  Inventory().equip_list[static_cast<std::size_t>(sword)].remain_count = 2;
  // Three scrolls against two remaining upgrades: two are spent, and the third attempt must be
  // refused with a dialog, leaving one scroll.
  Give(1001, 3);
  std::string enchant = Click(kSelection + "/" + item_paths::kEnchantButton) + Click(kEnchantSlots + "/1001");
  for (int k = 0; k < 2; ++k) {
    // The wait lets the enchant finish, and the click on the result panel dismisses it so that the
    // next round can reach the button.
    enchant += Click(kEnchantItems + "/" + item_paths::kEnchantButton) + "wait 1.5\n" +
               Click(kEnchant + "/" + item_paths::kResultPanel);
  }
  enchant += Click(kEnchantItems + "/" + item_paths::kEnchantButton);
  ASSERT_EQ(Play(enchant), 0);
  // A reference into the live list, so it shows later changes to the sword. The list does not
  // change while the reference is in use.
  const EquipData& piece = Inventory().equip_list[static_cast<std::size_t>(sword)];
  EXPECT_EQ(piece.upgrade_count, 2);
  EXPECT_EQ(piece.remain_count, 0);
  EXPECT_EQ(Data().inventory_data.item_dict.at(1001).count, 1);
  EXPECT_TRUE(Shown(kEnchant + "/" + item_paths::kDialog));
  ASSERT_EQ(Play(Click(kEnchant + "/" + item_paths::kDialog + "/Panel/" + paths::kOkButton)), 0);

  // Roll a book on the potential page.
  Give(2003, 1);
  ASSERT_EQ(Play(Click(kEnchantItems + "/" + item_paths::kCubePageTab) + Click(kEnchantSlots + "/2003") +
                 "wait 1.1\n" + Click(kEnchantItems + "/" + item_paths::kEnchantButton)),
            0);
  // A nonzero first option shows that the roll wrote to the piece. The roll is random, so no exact
  // option is expected.
  EXPECT_NE(piece.potential_data->option_index[0], 0);
  EXPECT_EQ(Data().record_data.cube_count, 1);

  // Closing the enchant window shows the new numbers and recomputes the figures.
  ASSERT_EQ(Play(Click(kEnchant + "/" + paths::kCloseButton)), 0);
  EXPECT_FALSE(Shown(kEnchant));
  EXPECT_EQ(Object(kSelection + "/" + item_paths::kItemName).GetComponent<engine::Label>()->text(),
            piece.name + " (+2)");
  EXPECT_GT(Data().player_data.offence_power, worn_attack);

  // Open a box with a key.
  Give(3002, 1);
  Give(3003, 1);
  const auto& keys = Inventory().item_dict.Keys();
  // A slot's number is its item's position among the dictionary keys. It is worked out after both
  // Give calls, since the kit and earlier steps decide what stands in front.
  const int box_slot = static_cast<int>(std::find(keys.begin(), keys.end(), 3002) - keys.begin());
  ASSERT_EQ(Play(Click(kInventoryContent + "/" + item_paths::kItemPageTab) + Click(kSlots + "/" + std::to_string(box_slot)) +
                 Click(kSelection + "/" + item_paths::kUseButton) + "wait 1.5\n" +
                 Click(kInventory + "/" + item_paths::kResultPanel)),
            0);
  EXPECT_EQ(Data().record_data.rand_box_count, 1);
  EXPECT_FALSE(Inventory().item_dict.ContainsKey(3003));

  // Seal the first free piece and sell every other free one.
  Inventory().equip_list.push_back(Data().equip_dict.at(5002).DeepCopy());
  Inventory().equip_list.push_back(Data().equip_dict.at(5003).DeepCopy());
  // Counted after the box has been opened, as its reward may have changed the list. The two pieces
  // just pushed sit at count - 2 (5002, to be sealed) and count - 1 (5003, left free and sold).
  const std::size_t count = Inventory().equip_list.size();
  ASSERT_EQ(Play(Click(kInventoryContent + "/" + item_paths::kEquipPageTab) + Click(kSlots + "/" + std::to_string(count - 2)) +
                 Click(kSelection + "/" + item_paths::kLockButton) +
                 Click(kInventoryContent + "/" + item_paths::kSellAllEquipmentButton) +
                 Click(kInventory + "/" + item_paths::kSellDialog + "/Panel/" + paths::kOkButton)),
            0);
  for (const EquipData& kept : Inventory().equip_list) EXPECT_TRUE(kept.is_equip || kept.is_lock) << kept.code;
  // Selling may close gaps in front of the sword, so the index is followed to the piece to check
  // that it still leads to 5004.
  EXPECT_EQ(Inventory().equip_list[static_cast<std::size_t>(Inventory().equip_weapon_index)].code, 5004);

  // Quit and start again: everything is as it was.
  const InventoryData before = Inventory();
  // The records and the gold are kept as values, because Load fills the live data again and a
  // reference would compare it with itself.
  const RecordData record = Data().record_data;
  const std::int64_t gold = Data().player_data.gold;
  // Quitting and loading again must bring everything back from the store. The seal matters here,
  // since pressing its button does not save by itself.
  scene().NotifyQuit();
  Load();
  RunFor(2.5f);
  EXPECT_EQ(Inventory(), before);
  EXPECT_EQ(Data().record_data.cube_count, record.cube_count);
  EXPECT_EQ(Data().record_data.rand_box_count, record.rand_box_count);
  EXPECT_EQ(Data().record_data.total_enchant_count, record.total_enchant_count);
  EXPECT_EQ(Data().player_data.gold, gold);
}

}  // namespace
}  // namespace dotori::items_test

namespace dotori::items_test {
namespace {

TEST_F(InventorySceneTest, AQuickPotionChosenInTheInventoryShowsOnTheHudAtOnce) {
  Load();
  RunFor(2.5f);
  InventoryManager* inventory = Object(kInventory).GetComponent<InventoryManager>();
  ASSERT_NE(inventory, nullptr);
  engine::Image* hud_icon = Object(std::string(paths::kHud) + "/" + growth_paths::kPotionSlot + "/" +
                                   growth_paths::kItemIcon).GetComponent<engine::Image>();
  ASSERT_NE(hud_icon, nullptr);
  // Checks the wiring, not a picture: the inventory's first potion image must be the very object
  // on the HUD. Whatever PotionButton draws there then appears on the HUD with no further event.
  EXPECT_EQ(inventory->potion_img[0].Get(), hud_icon);
}

// Leaves the enchant window by the key instead of its close button. Both ways must end in the same
// redraw and recomputed attack.
TEST_F(InventorySceneTest, TheBackKeyClosingTheEnchantWindowStillCountsTheNewNumbers) {
  Load();
  RunFor(5.5f);
  PopupUiManager::instance->CloseTutorial();
  Object(std::string(paths::kDialogs) + "/" + paths::kUpdateDialog).SetActive(false);
  Data().player_data.level = 80;
  Inventory().equip_list.push_back(Data().equip_dict.at(5004).DeepCopy());
  const int sword = static_cast<int>(Inventory().equip_list.size()) - 1;
  Give(1001, 1);
  ASSERT_EQ(Play(Click(std::string(paths::kMenuButtons) + "/" + paths::kInventoryButton) +
                 Click(kSlots + "/" + std::to_string(sword)) + Click(kSelection + "/" + item_paths::kEquipButton)),
            0);
  // Taken after wearing and before enchanting, so the final comparison measures the scroll alone.
  const std::int32_t worn_attack = Data().player_data.offence_power;
  // The result panel is clicked away before Escape is pressed, so the key acts on the enchant
  // window. One press closes that window and leaves the inventory open beneath it.
  ASSERT_EQ(Play(Click(kSelection + "/" + item_paths::kEnchantButton) + Click(kEnchantSlots + "/1001") +
                 Click(kEnchantItems + "/" + item_paths::kEnchantButton) + "wait 1.5\n" +
                 Click(kEnchant + "/" + item_paths::kResultPanel) + "press Escape\nwait 0.1\n"),
            0);
  EXPECT_FALSE(Shown(kEnchant));
  EXPECT_TRUE(Shown(kInventory));
  EXPECT_EQ(Object(kSelection + "/" + item_paths::kItemName).GetComponent<engine::Label>()->text(),
            Inventory().equip_list[static_cast<std::size_t>(sword)].name + " (+1)");
  EXPECT_GT(Data().player_data.offence_power, worn_attack);
}

class ItemWindowLayoutTest : public InventorySceneTest {
 protected:
  // Pairs the rectangle with its path, so that a failure can name the part.
  test_support::CanvasPart Part(const std::string& path) {
    return {path, Object(path).GetComponent<engine::UiRect>()->CanvasRect()};
  }
  // Touching the edge is allowed: in a window from 0 to 100, a part at 60 with width 40 ends at
  // 100 and passes. A width of 41 fails.
  void ExpectInside(const test_support::CanvasPart& part, const engine::RectF& window) {
    const engine::RectF& r = part.second;
    EXPECT_TRUE(r.x >= window.x && r.y >= window.y && r.x + r.w <= window.x + window.w &&
                r.y + r.h <= window.y + window.h)
        << part.first << " reaches out of its window";
  }
};

// The selection area shows different buttons for equipment and for items, so the layout is checked
// once for each. The second round continues in the same open window.
TEST_F(ItemWindowLayoutTest, TheInventorysPartsSitInTheWindowWithoutOverlap) {
  Load();
  RunFor(2.5f);
  PopupUiManager::instance->OpenInventory();
  Frame();
  const engine::RectF window = Object(kInventory).GetComponent<engine::UiRect>()->CanvasRect();
  for (const bool equipment : {true, false}) {
    if (equipment) {
      PopupUiManager::instance->OpenInventory();
      SelectItemSlot::SendSelectInventoryData.Raise(0);
    } else {
      // A box is used because it brings up the use button as well as the two sell buttons. It goes
      // in before the page is turned, so that the page is drawn with it.
      DataManager::instance->inventory_data.item_dict.Set(3002, DataManager::instance->item_dict.at(3002).DeepCopy());
      Object(kInventory).GetComponent<InventoryManager>()->PageClick(2);
      const auto& keys = DataManager::instance->inventory_data.item_dict.Keys();
      // The box was just added, so its slot is the last key's position, size - 1.
      SelectItemSlot::SendSelectInventoryData.Raise(static_cast<int>(keys.size()) - 1);
    }
    Frame();
    std::vector<test_support::CanvasPart> parts = {
        Part(kInventory + "/" + paths::kCloseButton),
        Part(kInventoryContent + "/" + item_paths::kEquipPageTab),
        Part(kInventoryContent + "/" + item_paths::kItemPageTab),
        Part(kInventoryContent + "/" + item_paths::kSellAllEquipmentButton),
        Part(kInventoryContent + "/" + item_paths::kSlotList),
        Part(kSelection + "/" + item_paths::kItemName),
        Part(kSelection + "/InfoBack"),
    };
    for (const char* button : {item_paths::kEquipButton, item_paths::kLockButton, item_paths::kEnchantButton,
                               item_paths::kSellButton01, item_paths::kSellButton02, item_paths::kAllSellButton,
                               item_paths::kUseButton, item_paths::kPotionButton}) {
      // Hidden buttons are left out, as they take up no room on screen in this round.
      if (Shown(kSelection + "/" + button)) parts.push_back(Part(kSelection + "/" + button));
    }
    // Seven fixed parts plus four buttons for a piece (equip, seal, enchant, sell) make 11; plus
    // three for a box (sell one, sell all, use) they make 10. Without this check, a button that
    // failed to appear would go unnoticed.
    EXPECT_EQ(parts.size(), equipment ? 11u : 10u);
    EXPECT_TRUE(test_support::OnTheCanvasWithoutOverlap(parts));
    for (const auto& part : parts) ExpectInside(part, window);
  }
}

// One round is enough here: the window is opened without choosing a piece, and the same eleven
// parts are measured whatever they contain. The two InfoBack parts are different objects, one
// under Piece and one under Items.
TEST_F(ItemWindowLayoutTest, TheEnchantWindowsPartsSitInTheWindowWithoutOverlap) {
  Load();
  RunFor(2.5f);
  PopupUiManager::instance->OpenEnchant();
  Frame();
  const engine::RectF window = Object(kEnchant).GetComponent<engine::UiRect>()->CanvasRect();
  const std::string piece = kEnchant + "/" + paths::kContent + "/Piece";
  const std::vector<test_support::CanvasPart> parts = {
      Part(kEnchant + "/" + paths::kCloseButton),
      Part(kEnchant + "/" + paths::kTitle),
      Part(piece + "/" + item_paths::kEquipImage),
      Part(piece + "/" + item_paths::kEquipName),
      Part(piece + "/InfoBack"),
      Part(kEnchantItems + "/" + item_paths::kScrollPageTab),
      Part(kEnchantItems + "/" + item_paths::kCubePageTab),
      Part(kEnchantItems + "/" + item_paths::kAddCubePageTab),
      Part(kEnchantItems + "/" + item_paths::kSlotList),
      Part(kEnchantItems + "/InfoBack"),
      Part(kEnchantItems + "/" + item_paths::kEnchantButton),
  };
  EXPECT_TRUE(test_support::OnTheCanvasWithoutOverlap(parts));
  for (const auto& part : parts) ExpectInside(part, window);
}

}  // namespace
}  // namespace dotori::items_test
