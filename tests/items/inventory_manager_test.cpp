/*
 * Drives the inventory window through its handlers and compares the player data, the widgets, the
 * stored save, the sounds and the raised events. A test puts pieces and items straight into the
 * player's lists, then Select shows the window, turns to page 1 (equipment) or 2 (items) and taps
 * a slot. Later button calls act on that selection, so the order of calls matters. A sale takes
 * two calls: SellButton asks or refuses, and SellDialogOk carries it out. A worn piece is recorded
 * twice, as a flag on the piece and as a list index for its type, and the two must agree.
 */
#include <string>
#include <vector>

#include "items/show_equip_stat_text.h"
#include "items_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::items_test {
namespace {

class InventoryTest : public ItemsTest {
 protected:
  InventoryTest() {
    // EquipChange belongs to the class, not to one window, so it outlives this fixture. The
    // handler captures `this`, which is why the destructor has to unsubscribe before the next test
    // raises the event.
    equip_change_id_ = InventoryManager::EquipChange.Subscribe([this] { ++equip_changes; });
  }
  ~InventoryTest() override { InventoryManager::EquipChange.Unsubscribe(equip_change_id_); }

  // Shows the window on a page and taps a slot.
  void Select(int page, int slot) {
    // The window is shown only when hidden, so repeated calls in one test keep the same slots and
    // selection.
    if (!inventory_window->activeSelf()) ShowInventory();
    // A page click plays a sound, so it is skipped when the page is already right; tests that
    // count sounds rely on this.
    if (inventory->page_index != page) inventory->PageClick(page);
    inventory->SelectItem(slot);
  }
  // Returns the list index of the piece worn for a type: 1 weapon, 2 head, 3 shield, 4 ring. -1
  // means nothing is worn. Entry 0 is a filler of -2, which matches neither a real index nor -1.
  // The type is not range checked.
  int Worn(int type) const {
    const InventoryData& inv = Inventory();
    const int indices[5] = {-2, inv.equip_weapon_index, inv.equip_head_index, inv.equip_shield_index,
                            inv.equip_ring_index};
    return indices[type];
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const EquipData& piece : Inventory().equip_list) codes.push_back(piece.code);
    return codes;
  }

  // Counts EquipChange events since the fixture was built; a test that needs a fresh count sets it
  // back to 0.
  int equip_changes = 0;

 private:
  engine::SubscriptionId equip_change_id_ = 0;
};

// The slot count is clamped to 0..132: 500 makes 132 slots and -3 makes none.
TEST_F(InventoryTest, TheGridHasExactlyAsManySlotsAsTheSlotCountNamedByIndex) {
  for (const auto& [slot_count, made] : {std::pair{12, 12}, std::pair{20, 20}, std::pair{132, 132},
                                         std::pair{500, 132}, std::pair{-3, 0}}) {
    Player().slot_count = slot_count;
    ShowInventory();
    ASSERT_EQ(inventory->Slots().size(), static_cast<std::size_t>(made)) << "slot count " << slot_count;
    for (int i = 0; i < made; ++i) EXPECT_EQ(Slot(i).name(), std::to_string(i));
    HideInventory();
    // Hiding empties Slots() at once, but the widgets stay under Content until the frame ends.
    // Running a frame here keeps one round's widgets out of the next.
    EXPECT_TRUE(inventory->Slots().empty());
    Frame();
  }
  // The hidden window's slots are gone once the frame ends.
  EXPECT_EQ(inventory_window->FindChild("Content")->ChildCount(), 0u);
}

TEST_F(InventoryTest, TheEquipmentPageShowsIconsAndMarkersTheItemPageIconsAndCounts) {
  AddPiece(5046);
  AddPiece(5001);
  Piece(0).is_equip = true;
  // The flag and the index are set by hand here, so both are needed to describe one worn piece.
  Inventory().equip_weapon_index = 0;
  Piece(1).is_lock = true;
  AddItem(4, 3);
  AddItem(1001, 12);
  ShowInventory();
  EXPECT_EQ(IconSprite(0), "Images/Equip/Weapon/5046");
  EXPECT_EQ(IconSprite(1), "Images/Equip/Weapon/5001");
  EXPECT_EQ(IconSprite(2), "Images/UI/empty");
  EXPECT_TRUE(WornMarker(0));
  EXPECT_FALSE(SealedMarker(0));
  EXPECT_FALSE(WornMarker(1));
  EXPECT_TRUE(SealedMarker(1));
  EXPECT_EQ(CountText(0), "");

  inventory->PageClick(2);
  EXPECT_EQ(PlayCount(clips::kClick), 1);
  EXPECT_EQ(IconSprite(0), "Images/Item/0004");
  EXPECT_EQ(IconSprite(1), "Images/Item/1001");
  EXPECT_EQ(IconSprite(2), "Images/UI/empty");
  EXPECT_EQ(CountText(0), "3");
  EXPECT_EQ(CountText(1), "12");
  EXPECT_EQ(CountText(2), "");
  // Slot 0 was marked worn and slot 1 sealed on the equipment page, so these lines prove that
  // turning the page clears the old markers.
  EXPECT_FALSE(WornMarker(0));
  EXPECT_FALSE(SealedMarker(1));
}

TEST_F(InventoryTest, SelectingAPieceShowsItsNameFullTextAndButtons) {
  Player().level = 80;
  const int i = AddPiece(5046);
  EquipData& piece = Piece(i);
  piece.upgrade_count = 3;
  piece.potential_grade = 1;
  // The three option indices produce the three lines expected below: HP +100, STR +10 and STR +6%.
  // The additional potential is left unset, which still prints its own heading and a "none" line.
  piece.potential_data->option_index = {15, 1, 2};
  Select(1, i);
  EXPECT_EQ(item_name->text(), "은행잎 소드 (+3)");
  // The stat part is taken from GetEquipStatText itself, so this checks how the panel joins the
  // sections, not the wording of the stats.
  EXPECT_EQ(item_info->text(),
            ShowEquipStatText::GetEquipStatText(piece) + "<color=#a850dd>\n\n<b>[잠재 : 에픽]</b></color>\nHP : +100 \n" +
                "STR : +10 \nSTR : +6%" + "<color=#50dadd>\n\n<b>[추가 잠재 : 레어]</b></color>\n잠재 설정 없음");
  EXPECT_EQ(equip_button_text->text(), "장착");
  EXPECT_EQ(lock_button_text->text(), "봉인");
  for (GameObject* shown : {equip_button, enchant_button, sell_button01, lock_button}) EXPECT_TRUE(shown->activeSelf());
  for (GameObject* hidden : {use_button, potion_button, sell_button02, all_sell_button}) EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(SelectedMarker(i));
}

// The panel and the marker are cleared while select_slot_num stays at 0, so an empty panel does
// not mean that the selection was reset.
TEST_F(InventoryTest, TappingAnEmptySlotClearsThePanelAndKeepsTheSelection) {
  AddPiece(5001);
  Select(1, 0);
  inventory->SelectItem(5);
  EXPECT_EQ(inventory->select_slot_num, 0);
  EXPECT_EQ(item_name->text(), "");
  EXPECT_EQ(item_info->text(), "");
  EXPECT_FALSE(equip_button->activeSelf());
  EXPECT_FALSE(SelectedMarker(0));
}

TEST_F(InventoryTest, SelectingAnItemShowsItsTypeAndTheButtonsThatApply) {
  struct Case {
    int code;
    bool use;
    bool potion;
  };
  // Of these codes, 1 and 3 offer the potion button and 3001 and 3002 the use button. Code 4
  // offers neither, and nor does 3003, the key that the boxes need.
  for (const Case& c : {Case{1, false, true}, Case{3, false, true}, Case{4, false, false}, Case{1001, false, false},
                        Case{2001, false, false}, Case{3001, true, false}, Case{3002, true, false},
                        Case{3003, false, false}}) {
    // Emptying the dictionary puts each item in slot 0. From the second round on, the window is
    // already open on page 2, so Select merely calls SelectItem and the panel has to read the
    // dictionary afresh.
    Inventory().item_dict.clear();
    AddItem(c.code);
    Select(2, 0);
    const ItemData& catalog = data->item_dict.at(c.code);
    EXPECT_EQ(item_name->text(), catalog.name);
    EXPECT_EQ(item_info->text(), "[" + data->item_type_dict.at(catalog.type) + "]\n" + catalog.explain);
    EXPECT_TRUE(sell_button02->activeSelf());
    EXPECT_TRUE(all_sell_button->activeSelf());
    EXPECT_EQ(use_button->activeSelf(), c.use) << c.code;
    EXPECT_EQ(potion_button->activeSelf(), c.potion) << c.code;
    EXPECT_FALSE(equip_button->activeSelf());
  }
}

struct LevelCase {
  int player_level;
  int piece_level;
  bool worn;
};

class EquipLevelTest : public InventoryTest, public ::testing::WithParamInterface<LevelCase> {};

// The level needed is the one stored on the piece, not the catalog's, so the test overwrites it. A
// refusal must leave the flag, the index, the event count and the save untouched; a success
// changes all four in the one call.
TEST_P(EquipLevelTest, APieceIsWornFromItsOwnLevelOn) {
  const LevelCase& c = GetParam();
  Player().level = c.player_level;
  const int i = AddPiece(5046);
  Piece(i).level = c.piece_level;
  Select(1, i);
  // Comparing the stored text before and after shows that wearing a piece saves at once, unlike
  // sealing.
  const std::string before = StoredInventory();
  inventory->EquipButton();
  EXPECT_EQ(Piece(i).is_equip, c.worn);
  EXPECT_EQ(Worn(1), c.worn ? i : -1);
  EXPECT_EQ(equip_changes, c.worn ? 1 : 0);
  EXPECT_EQ(alert_dialog->activeSelf(), !c.worn);
  if (!c.worn) {
    EXPECT_EQ(alert_text->text(), "레벨이 낮아서 못낀다.");
    EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
    EXPECT_EQ(StoredInventory(), before);
  } else {
    EXPECT_EQ(PlayCount(clips::kEquipOn), 1);
    EXPECT_EQ(equip_button_text->text(), "장착중");
    EXPECT_TRUE(WornMarker(i));
    EXPECT_NE(StoredInventory(), before);
  }
  ExpectInvariants();
}

// 69, 70 and 71 against 70 pin the comparison: an equal level is enough, one below is not.
INSTANTIATE_TEST_SUITE_P(Levels, EquipLevelTest,
                         ::testing::Values(LevelCase{69, 70, false}, LevelCase{70, 70, true}, LevelCase{71, 70, true},
                                           LevelCase{1, 200, false}));

// Both rings have the same code, so the worn one can be told apart only by its place in the list.
TEST_F(InventoryTest, WearingASecondRingReplacesTheFirstWithOneEquipChange) {
  Player().level = 200;
  const int first = AddPiece(5016);
  const int second = AddPiece(5016);
  Select(1, first);
  inventory->EquipButton();
  // Wearing the first ring already raised the event. After the reset, the expected 1 covers the
  // whole swap: taking off the old ring must not raise a second event.
  equip_changes = 0;
  inventory->SelectItem(second);
  inventory->EquipButton();
  EXPECT_FALSE(Piece(first).is_equip);
  EXPECT_TRUE(Piece(second).is_equip);
  EXPECT_EQ(Worn(4), second);
  EXPECT_FALSE(WornMarker(first));
  EXPECT_TRUE(WornMarker(second));
  EXPECT_EQ(equip_changes, 1);
  ExpectInvariants();
}

TEST_F(InventoryTest, EachTypeHasItsOwnWornIndex) {
  Player().level = 200;
  // The pieces are added in type order, so the piece of type t sits at index t - 1 and a mixed-up
  // index shows at once.
  for (const int code : {5001, 5002, 5003, 5009}) {  // weapon, head, shield, ring
    const int i = AddPiece(code);
    Select(1, i);
    inventory->EquipButton();
  }
  EXPECT_EQ(Worn(1), 0);
  EXPECT_EQ(Worn(2), 1);
  EXPECT_EQ(Worn(3), 2);
  EXPECT_EQ(Worn(4), 3);
  ExpectInvariants();
}

// EquipButton works as a toggle on the selected piece. Each press raises EquipChange, giving 2 in
// all, and the attack must return to exactly the bare value, so no bonus may be left behind.
TEST_F(InventoryTest, TakingOffTheWeaponClearsItsIndexAndTheAttackFollows) {
  Player().level = 100;
  const int i = AddPiece(5046);
  Select(1, i);
  const std::int32_t bare = Player().offence_power;
  inventory->EquipButton();
  EXPECT_GT(Player().offence_power, bare);
  inventory->EquipButton();
  EXPECT_EQ(PlayCount(clips::kEquipOff), 1);
  EXPECT_EQ(Worn(1), -1);
  EXPECT_FALSE(Piece(i).is_equip);
  EXPECT_EQ(equip_button_text->text(), "장착");
  EXPECT_FALSE(WornMarker(i));
  EXPECT_EQ(equip_changes, 2);
  EXPECT_EQ(Player().offence_power, bare);
  ExpectInvariants();
}

// Sealing changes the piece in memory and leaves the store alone; the change reaches it with the
// next SaveAllData.
TEST_F(InventoryTest, SealingTogglesTheFlagAndMarkerAndWaitsForTheNextSave) {
  const int i = AddPiece(5001);
  Select(1, i);
  const std::string before = StoredInventory();
  inventory->LockButton();
  EXPECT_TRUE(Piece(i).is_lock);
  EXPECT_TRUE(SealedMarker(i));
  EXPECT_EQ(item_name->text(), "");  // the panel is redrawn empty
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
  EXPECT_EQ(StoredInventory(), before);
  game->SaveAllData();
  EXPECT_NE(StoredInventory(), before);
  // The first press emptied the panel, so the slot has to be tapped again before the button can
  // show its new text.
  inventory->SelectItem(i);
  EXPECT_EQ(lock_button_text->text(), "봉인 해제");
  inventory->LockButton();
  EXPECT_FALSE(Piece(i).is_lock);
  EXPECT_FALSE(SealedMarker(i));
}

// A list price, the gold paid for it and the exact question asked. The amounts are 64-bit because
// the largest case, 99,999,999,999, and even its tenth do not fit in 32 bits.
struct PriceCase {
  std::int64_t price;
  std::int64_t paid;
  const char* question;
};

class SellEquipmentTest : public InventoryTest, public ::testing::WithParamInterface<PriceCase> {};

// Integer division drops the remainder: 12345 pays 1234, and 9 pays 0 yet the piece still goes. A
// second piece stays in the list to show that the right one was removed.
TEST_P(SellEquipmentTest, APieceSellsForATenthOfItsPriceRoundedDown) {
  const PriceCase& c = GetParam();
  Player().gold = 100;
  const int i = AddPiece(5001);
  AddPiece(5002);
  Piece(i).price = c.price;
  Select(1, i);
  // The argument picks what is offered: 1 the selected piece, 2 one of the selected item, 3 its
  // whole stack, 4 every piece neither worn nor sealed.
  inventory->SellButton(1);
  ASSERT_TRUE(sell_dialog->activeSelf());
  EXPECT_EQ(sell_text->text(), c.question);
  EXPECT_EQ(Player().gold, 100);  // asking changes nothing
  inventory->SellDialogOk();
  EXPECT_EQ(Player().gold, 100 + c.paid);
  EXPECT_EQ(Codes(), std::vector<int>{5002});
  EXPECT_FALSE(sell_dialog->activeSelf());
  EXPECT_EQ(PlayCount(clips::kPurchase), 1);
  EXPECT_NE(StoredInventory(), "");
  ExpectInvariants();
}

INSTANTIATE_TEST_SUITE_P(Prices, SellEquipmentTest,
                         ::testing::Values(PriceCase{9, 0, "0G에 팔거야?"}, PriceCase{12345, 1234, "1,234G에 팔거야?"},
                                           PriceCase{10, 1, "1G에 팔거야?"},
                                           PriceCase{99999999999, 9999999999, "9,999,999,999G에 팔거야?"}));

TEST_F(InventoryTest, SealedAndWornPiecesAreNotSold) {
  Player().level = 200;
  const int sealed = AddPiece(5001);
  const int worn = AddPiece(5002);
  Piece(sealed).is_lock = true;
  Select(1, worn);
  inventory->EquipButton();
  for (const auto& [slot, text] : {std::pair{sealed, "봉인된 장비는 못팔아.."}, std::pair{worn, "장착중인 장비는 못팔아.."}}) {
    // Closes the alert left by the previous round; otherwise the check that it opens would pass on
    // the old one.
    alert_dialog->SetActive(false);
    inventory->SelectItem(slot);
    inventory->SellButton(1);
    EXPECT_TRUE(alert_dialog->activeSelf());
    EXPECT_EQ(alert_text->text(), text);
    EXPECT_FALSE(sell_dialog->activeSelf());
  }
  EXPECT_EQ(Inventory().equip_list.size(), 2u);
}

// The question does not freeze the piece's state. SellDialogOk has to check again, because a piece
// that was free when asked about may be worn by the time of the answer.
TEST_F(InventoryTest, APieceWornWhileTheQuestionWasOpenIsNotSold) {
  Player().level = 200;
  const int i = AddPiece(5001);
  Select(1, i);
  inventory->SellButton(1);
  ASSERT_TRUE(sell_dialog->activeSelf());
  inventory->EquipButton();
  inventory->SellDialogOk();
  EXPECT_EQ(Inventory().equip_list.size(), 1u);
  EXPECT_FALSE(sell_dialog->activeSelf());
  ExpectInvariants();
}

// The weapon starts at index 2. Removing index 0 shifts it to 1, and equip_weapon_index must
// follow, or it would point past the end of the list.
TEST_F(InventoryTest, SellingThePieceInFrontOfTheWornWeaponMovesItsIndexDown) {
  Player().level = 200;
  AddPiece(5001);
  AddPiece(5002);
  const int weapon = AddPiece(5046);
  Select(1, weapon);
  inventory->EquipButton();
  inventory->SelectItem(0);
  inventory->SellButton(1);
  inventory->SellDialogOk();
  EXPECT_EQ(Worn(1), 1);
  EXPECT_EQ(Piece(1).code, 5046);
  EXPECT_TRUE(WornMarker(1));
  ExpectInvariants();
}

// Seven pieces at 100 each are worth 10G apiece. 5001, 5004 and 5005 are free, so 30G is paid. The
// worn indices 1, 3 and 5 become 0, 2 and 3 as the gaps close, and the head index stays -1.
TEST_F(InventoryTest, SellingAllFreeEquipmentKeepsWornAndSealedPiecesInOrder) {
  Player().level = 200;
  Player().gold = 0;
  for (const int code : {5001, 5046, 5002, 5003, 5004, 5009, 5005}) AddPiece(code);
  for (EquipData& piece : Inventory().equip_list) piece.price = 100;
  // This piece is sealed but never worn, so the seal alone has to keep it.
  Piece(2).is_lock = true;  // 5002
  for (const int worn : {1, 3, 5}) {  // weapon 5046, shield 5003, ring 5009
    Select(1, worn);
    inventory->EquipButton();
  }
  inventory->SellButton(4);
  EXPECT_EQ(sell_text->text(), "장착/봉인된 장비를 제외하고 전부 판매할거야?");
  inventory->SellDialogOk();
  EXPECT_EQ(Codes(), (std::vector<int>{5046, 5002, 5003, 5009}));
  EXPECT_EQ(Player().gold, 30);
  EXPECT_EQ(Worn(1), 0);
  EXPECT_EQ(Worn(3), 2);
  EXPECT_EQ(Worn(4), 3);
  EXPECT_EQ(Worn(2), -1);
  ExpectInvariants();
}

TEST_F(InventoryTest, SellingOneOfAStackLeavesTheRestShownAndTheLastRemovesTheKind) {
  Player().gold = 0;
  AddItem(1001, 2).price = 55;
  Select(2, 0);
  inventory->SellButton(2);
  EXPECT_EQ(sell_text->text(), "5G에 팔거야?");
  inventory->SellDialogOk();
  EXPECT_EQ(HeldCount(1001), 1);
  EXPECT_EQ(item_name->text(), data->item_dict.at(1001).name);
  EXPECT_EQ(CountText(0), "1");
  // No new tap is needed: the selection outlives the first sale as long as the stack does. Two
  // sales at 55 / 10 = 5 give the final 10G.
  inventory->SellButton(2);
  inventory->SellDialogOk();
  EXPECT_FALSE(Inventory().item_dict.ContainsKey(1001));
  EXPECT_EQ(item_name->text(), "");
  EXPECT_EQ(Player().gold, 10);
}

// The rounding is per item: 55 / 10 = 5, times 7 is 35. Multiplying first would give 385 / 10 =
// 38.
TEST_F(InventoryTest, SellingAllOfAKindDividesBeforeMultiplying) {
  Player().gold = 0;
  AddItem(1001, 7).price = 55;
  Select(2, 0);
  inventory->SellButton(3);
  EXPECT_EQ(sell_text->text(), "35G에 전부 팔거야?");
  inventory->SellDialogOk();
  EXPECT_EQ(Player().gold, 35);
  EXPECT_TRUE(Inventory().item_dict.empty());
}

TEST_F(InventoryTest, TheQuickPotionAndTheTwoBuffPotionsAreNeverSold) {
  AddItem(1, 5);
  AddItem(2, 5);
  AddItem(4, 5);
  AddItem(5, 5);
  prefs->equip_potion_code = 2;
  // Slots follow the order of adding: codes 1, 2, 4 and 5. Code 2 is refused because it is the
  // quick potion; 4 and 5 are refused whatever the preference says, with the same message.
  for (const auto& [slot, sellable] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, false}, std::pair{3, false}}) {
    for (const int type : {2, 3}) {
      alert_dialog->SetActive(false);
      sell_dialog->SetActive(false);
      Select(2, slot);
      inventory->SellButton(type);
      EXPECT_EQ(sell_dialog->activeSelf(), sellable) << "slot " << slot << " type " << type;
      EXPECT_EQ(alert_dialog->activeSelf(), !sellable);
      if (!sellable) {
        EXPECT_EQ(alert_text->text(), "장착중인 포션은 못팔아..");
      }
    }
  }
}

TEST_F(InventoryTest, ThePotionButtonAssignsTheQuickPotionAndSavesAtOnce) {
  AddItem(3, 2);
  Select(2, 0);
  inventory->PotionButton();
  EXPECT_EQ(prefs->equip_potion_code, 3);
  // Reads the store directly, without a SaveAllData call, to prove that the choice was written by
  // the button itself.
  EXPECT_EQ(store_->GetInt("equip_potion_code", 0), 3);
  EXPECT_EQ(potion_icons[0]->sprite(), "Images/Item/0003");
  EXPECT_EQ(potion_icons[1]->sprite(), "Images/Item/0003");
  EXPECT_EQ(PlayCount(clips::kEquipOn), 1);
  // The assigned potion is now kept from selling.
  inventory->SellButton(2);
  EXPECT_EQ(alert_text->text(), "장착중인 포션은 못팔아..");
}

TEST_F(InventoryTest, TheUseButtonRefusesWithoutAKeyOrAFreeItemSlot) {
  AddItem(3002, 2);
  Select(2, 0);
  int openings = 0;
  const engine::SubscriptionId id = InventoryManager::OpenRandomBox.Subscribe([&openings] { ++openings; });
  inventory->BoxUseButton();
  EXPECT_EQ(alert_text->text(), "열쇠가 필요해.");
  AddItem(3003);
  // The default is 12 slots. The box, the key and codes 1001 to 1010 make 12 kinds, so none is
  // free; removing 1001 below opens one.
  for (int code = 1001; Inventory().item_dict.size() < 12; ++code) AddItem(code);
  alert_dialog->SetActive(false);
  inventory->BoxUseButton();
  EXPECT_TRUE(alert_dialog->activeSelf());
  EXPECT_EQ(alert_text->text(), "슬롯을 최소 1칸이상 비워둬야해.");
  EXPECT_EQ(openings, 0);
  Inventory().item_dict.Remove(1001);
  inventory->BoxUseButton();
  EXPECT_EQ(openings, 1);
  // Two refusals and one opening, each with the same sound.
  EXPECT_EQ(PlayCount(clips::kPopOpen), 3);
  InventoryManager::OpenRandomBox.Unsubscribe(id);
}

// With player_life false these handlers return without any effect: no change, no event, no dialog
// and no sound.
TEST_F(InventoryTest, WhileDeadOnlyPagesPotionsAndBoxesStillWork) {
  Player().level = 200;
  const int i = AddPiece(5001);
  Select(1, i);
  game->player_life = false;
  int enchant_infos = 0;
  const engine::SubscriptionId id = InventoryManager::EnchantInfo.Subscribe([&](EquipData&) { ++enchant_infos; });
  inventory->EquipButton();
  inventory->LockButton();
  inventory->EnchantButton();
  inventory->SellButton(1);
  inventory->SellButton(4);
  EXPECT_FALSE(Piece(i).is_equip);
  EXPECT_FALSE(Piece(i).is_lock);
  EXPECT_EQ(enchant_infos, 0);
  EXPECT_FALSE(sell_dialog->activeSelf());
  // This can demand complete silence because Select found page 1 already open and tapping a slot
  // makes no sound.
  EXPECT_TRUE(audio_->plays().empty());
  // The same button works again once the player is alive, which proves that the zero above came
  // from the death check and not from a dead subscription.
  game->player_life = true;
  inventory->EnchantButton();
  EXPECT_EQ(enchant_infos, 1);
  InventoryManager::EnchantInfo.Unsubscribe(id);
}

TEST_F(InventoryTest, TheEnchantButtonHandsOverThePieceInTheListItself) {
  AddPiece(5001);
  AddPiece(5046);
  Select(1, 1);
  EquipData* handed = nullptr;
  const engine::SubscriptionId id = InventoryManager::EnchantInfo.Subscribe([&](EquipData& e) { handed = &e; });
  inventory->EnchantButton();
  // Compares addresses, not codes. Handing over a copy would look the same here, but enchanting it
  // would leave the piece in the list unchanged.
  EXPECT_EQ(handed, &Piece(1));
  InventoryManager::EnchantInfo.Unsubscribe(id);
}

TEST_F(InventoryTest, ClosingTheEnchantWindowRedrawsTheSelectionAndRaisesEquipChange) {
  const int i = AddPiece(5046);
  Select(1, i);
  // The piece is changed behind the panel's back, as enchanting would do. Raising EnchantFinish
  // must then redraw the name and pass the news on as one EquipChange.
  Piece(i).upgrade_count = 4;
  EnchantManager::EnchantFinish.Raise();
  EXPECT_EQ(item_name->text(), "은행잎 소드 (+4)");
  EXPECT_EQ(equip_changes, 1);
  // Hidden, the inventory no longer listens.
  HideInventory();
  EnchantManager::EnchantFinish.Raise();
  EXPECT_EQ(equip_changes, 1);
}

// The slots are destroyed and built again, yet the page and the slot number remain. The panel
// itself starts empty, so select_slot_num can be 0 with nothing displayed.
TEST_F(InventoryTest, SelectionAndPageSurviveHidingTheWindow) {
  AddItem(1001);
  Select(2, 0);
  HideInventory();
  Frame();
  ShowInventory();
  EXPECT_EQ(inventory->page_index, 2);
  EXPECT_EQ(inventory->select_slot_num, 0);
  EXPECT_EQ(IconSprite(0), "Images/Item/1001");
  EXPECT_EQ(item_name->text(), "");
}

// Fourteen entries meet twelve slots on both pages, so drawing has to stop at the widgets. The
// last slot, index 11, holds code 1001 + 11 = 1012.
TEST_F(InventoryTest, PiecesBeyondTheSlotCountHaveNoWidgetAndBreakNothing) {
  for (int k = 0; k < 14; ++k) AddPiece(5001);
  for (int code = 1001; code <= 1014; ++code) AddItem(code);
  ShowInventory();
  EXPECT_EQ(inventory->Slots().size(), 12u);
  EXPECT_EQ(IconSprite(11), "Images/Equip/Weapon/5001");
  inventory->PageClick(2);
  EXPECT_EQ(IconSprite(11), "Images/Item/1012");
}

}  // namespace
}  // namespace dotori::items_test
