/*
 * Drives the scroll side of the enchant window: the success roll, upgrade slots, stat gains, item
 * lists, texts and counters. A press settles the roll and takes the scroll at once, along with the
 * slot for a normal scroll, while a success adds its gain only when the darkening effect ends or
 * the window is hidden. Tests that read stats must therefore let the effect run out or hide the
 * window first. The roll is drawn from 1 to 100 and can be forced, and the last tests use the
 * seeded source to compare rates. Results are read from the piece, the held items, the record and
 * the window's widgets.
 */
#include <string>
#include <vector>

#include "forced_draws.h"
#include "items/show_equip_stat_text.h"
#include "items_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::items_test {
namespace {

// The darkening's 41 steps of 0.025 s; at 60 frames a second each wait lasts two frames.
constexpr float kEffectSeconds = 1.5f;

// Adds to the shared fixture the steps of a scroll use and a count of EquipChange events. Open
// comes first, then Use or Scroll. Use returns with the effect still running, Scroll only after it
// has ended.
class EnchantTest : public ItemsTest {
 protected:
  EnchantTest() {
    equip_change_id_ = InventoryManager::EquipChange.Subscribe([this] { ++equip_changes; });
  }
  // The handler captures this fixture, so it has to go before the fixture does, or a later raise
  // would call into a destroyed object.
  ~EnchantTest() override { InventoryManager::EquipChange.Unsubscribe(equip_change_id_); }

  // Opens the enchant window on a piece, as the inventory's enchant button does.
  void Open(int piece) {
    ShowEnchant();
    InventoryManager::EnchantInfo.Raise(Piece(piece));
  }
  void Use(int page, int code) {
    // A page press plays a click, so it is skipped when the page is already showing. The tests
    // that expect no click depend on that.
    if (enchant->select_item_type != page) enchant->SelectPageButton(page);
    enchant->SelectEnchantItemType(code);
    enchant->EnchantButton();
  }
  // One scroll press, its effect played out and the result panel closed.
  void Scroll(int code) {
    Use(1, code);
    // 41 steps of two frames at 60 frames a second take about 1.37 s, so the gain has landed and
    // the result panel is open by then.
    Seconds(kEffectSeconds);
    enchant->CloseEffectPanel();
  }
  // Reads the slot names, which are the item codes, in list order. Slots replaced during this
  // frame are still children until it ends, so the removed ones are skipped.
  std::vector<std::string> ListedCodes() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < enchant_content->ChildCount(); ++i) {
      const GameObject& slot = enchant_content->Child(i);
      if (!slot.IsRemoved()) names.push_back(slot.name());
    }
    return names;
  }

  // Counts over the whole test. A test that wants the raises of one step sets it to zero just
  // before that step.
  int equip_changes = 0;

 private:
  engine::SubscriptionId equip_change_id_ = 0;
};

// One roll: the scroll, the two bonuses added to its rate, the forced draw and whether that draw
// succeeds.
struct ChanceCase {
  const char* name;
  int scroll;
  int my_luk;
  int secret_rate;
  int r;
  bool success;
};

class ScrollChanceTest : public EnchantTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(ScrollChanceTest, SuccessWhenRateLukBonusAndSecretRateReachTheDraw) {
  const ChanceCase& c = GetParam();
  const int i = AddPiece(5046);
  Piece(i).upgrade_count = 1;  // a lost slot for the return scroll to win back
  Piece(i).remain_count = 8;
  AddItem(c.scroll, 2);
  Player().my_luk = c.my_luk;
  Player().sum_luk = 5000;  // LUK from equipment and potentials does not count
  game->secret_rate = c.secret_rate;
  Open(i);
  // Has to exist before the press, because the roll is taken inside the button call and not when
  // the effect ends.
  ForcedDraws draws;
  draws.Queue(1, 101, {c.r});
  Use(1, c.scroll);
  EXPECT_EQ(draws.Calls(1, 101), 1);
  // This field holds the scroll's code while a success waits for its gain and -1 after a failure,
  // so the outcome can be read without playing the effect.
  EXPECT_EQ(enchant->tmp_select_item_code, c.success ? c.scroll : -1);
}

// A roll succeeds when rate + LUK bonus + secret rate is at least the draw. LUK gives 0.06 a
// point, capped at 30, and fractions are kept: 1002 with LUK 10 has 70 + 0.6 + 5 = 75.6, so 75
// succeeds and 76 fails. LUK 1000 would give 60 without the cap.
INSTANTIATE_TEST_SUITE_P(
    Rolls, ScrollChanceTest,
    ::testing::Values(ChanceCase{"Sure100", 1001, 0, 5, 100, true}, ChanceCase{"Rate30At35", 1003, 0, 5, 35, true},
                      ChanceCase{"Rate30At36", 1003, 0, 5, 36, false}, ChanceCase{"Rate15At20", 1015, 0, 5, 20, true},
                      ChanceCase{"Rate15At21", 1015, 0, 5, 21, false}, ChanceCase{"ReturnAt55", 1010, 0, 5, 55, true},
                      ChanceCase{"ReturnAt56", 1010, 0, 5, 56, false}, ChanceCase{"Luk10At75", 1002, 10, 5, 75, true},
                      ChanceCase{"Luk10At76", 1002, 10, 5, 76, false}, ChanceCase{"Luk100At81", 1002, 100, 5, 81, true},
                      ChanceCase{"Luk100At82", 1002, 100, 5, 82, false},
                      ChanceCase{"Luk416At99", 1002, 416, 5, 99, true},  // 24.96 + 75
                      ChanceCase{"Luk416At100", 1002, 416, 5, 100, false},
                      ChanceCase{"Luk417At100", 1002, 417, 5, 100, true},  // 25.02 + 75
                      ChanceCase{"Luk1000CapAt100", 1003, 1000, 5, 100, false},  // 30 + 30 + 5
                      ChanceCase{"Luk1000CapAt65", 1003, 1000, 5, 65, true},
                      ChanceCase{"Luk1000CapAt66", 1003, 1000, 5, 66, false},
                      ChanceCase{"NoSecretAt31", 1003, 0, 0, 31, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(EnchantTest, EachScrollKindChangesItsStatsAndTheScrollShareOnSuccess) {
  struct Case {
    int piece;
    int scroll;
    std::vector<int> draws;  // the random-effect draws, in order
    // What scrolls alone have added to the piece. It is kept apart from the totals, and both must
    // move by the same amount.
    EquipUpgradeOptionData share;
    int upgrades_after;
  };
  // Scroll 1011 draws for STR, DEX and LUK in that order. Its row draws -3 for DEX but expects 0,
  // because a draw that would take a stat below zero is dropped.
  const std::vector<Case> cases = {
      {5046, 1001, {}, {.offence_power = 2}, 1},
      {5046, 1002, {}, {.offence_power = 4}, 1},
      {5046, 1015, {}, {.offence_power = 12}, 1},
      {5002, 1004, {}, {.defense_power = 3, .hp = 15}, 1},
      {5003, 1007, {}, {.defense_power = 4}, 1},
      {5003, 1009, {}, {.defense_power = 12, .hp = 20}, 1},
      {5046, 1011, {5, -3, 2}, {.stat_str = 5, .stat_dex = 0, .stat_luk = 2}, 1},
      {5046, 1012, {0, 10, 7}, {.stat_str = 0, .stat_dex = 10, .stat_luk = 7}, 1},
      {5046, 1013, {11}, {.offence_power = 11}, 1},
      {5009, 1014, {2}, {.offence_power = 2}, 1},
  };
  for (const Case& c : cases) {
    Inventory().equip_list.clear();
    Inventory().item_dict.clear();
    const int i = AddPiece(c.piece);
    // Taken before the press, so the checks below compare changes and don't depend on the piece's
    // base stats.
    const EquipData before = Piece(i);
    AddItem(c.scroll);
    Open(i);
    ForcedDraws draws;
    draws.Queue(1, 101, {1});
    for (const int d : c.draws) {
      // The same value is queued for every random-effect range, so a row needn't say which one its
      // scroll uses. For 1013 the 11 is taken from (7, 12) and the other copies stay unused.
      for (const auto& range : {std::pair{-3, 6}, std::pair{0, 11}, std::pair{7, 12}, std::pair{2, 7}}) {
        draws.Queue(range.first, range.second, {d});
      }
    }
    Scroll(c.scroll);
    const EquipData& after = Piece(i);
    SCOPED_TRACE(c.scroll);
    EXPECT_EQ(*after.upgrade_option_data, c.share);
    EXPECT_EQ(after.offence_power, before.offence_power + c.share.offence_power);
    EXPECT_EQ(after.stat_str, before.stat_str + c.share.stat_str);
    EXPECT_EQ(after.stat_dex, before.stat_dex + c.share.stat_dex);
    EXPECT_EQ(after.stat_luk, before.stat_luk + c.share.stat_luk);
    EXPECT_EQ(after.defense_power, before.defense_power + c.share.defense_power);
    EXPECT_EQ(after.hp, before.hp + c.share.hp);
    EXPECT_EQ(after.remain_count, before.remain_count - 1);
    EXPECT_EQ(after.upgrade_count, c.upgrades_after);
    // Only the remaining slots go down. The total is the fixed number from which lost slots are
    // worked out.
    EXPECT_EQ(after.total_count, before.total_count);
  }
}

TEST_F(EnchantTest, TheSuspiciousScrollNeverTakesAStatBelowZero) {
  const int i = AddPiece(5001);
  Piece(i).stat_str = 2;
  Piece(i).stat_dex = 2;
  Piece(i).stat_luk = 0;
  AddItem(1011);
  Open(i);
  ForcedDraws draws;
  draws.Queue(1, 101, {1});
  draws.Queue(-3, 6, {-3, -2, -1});  // STR 2-3 → draw 0; DEX 2-2 = 0; LUK 0-1 → draw 0
  Scroll(1011);
  EXPECT_EQ(Piece(i).stat_str, 2);
  EXPECT_EQ(Piece(i).stat_dex, 0);
  EXPECT_EQ(Piece(i).stat_luk, 0);
  EXPECT_EQ(Piece(i).upgrade_option_data->stat_str, 0);
  // The share records the change really made, here -2. DEX lands on exactly 0, which is allowed.
  EXPECT_EQ(Piece(i).upgrade_option_data->stat_dex, -2);
  // A draw that is dropped still counts as made and isn't drawn again, so three stats take three
  // draws.
  EXPECT_EQ(draws.Calls(-3, 6), 3);
}

TEST_F(EnchantTest, TheRandomEffectScrollsDrawFromTheirRanges) {
  struct Case {
    int scroll;
    int low;
    // The draw calls use an exclusive upper bound, so 5 here stands for the range (-3, 6).
    int high;  // inclusive
  };
  for (const Case& c : {Case{1011, -3, 5}, Case{1012, 0, 10}, Case{1013, 7, 11}, Case{1014, 2, 6}}) {
    Inventory().equip_list.clear();
    const int i = AddPiece(5046);
    // On a low stat the zero floor would turn a negative draw of 1011 into 0 and hide the low end.
    // The draws average +1, so stats that start at 100 stay well clear of it.
    Piece(i).stat_str = Piece(i).stat_dex = Piece(i).stat_luk = 100;
    Piece(i).remain_count = Piece(i).total_count = 400;
    AddItem(c.scroll, 100);
    Open(i);
    // With 100 added to any rate even the highest draw succeeds, so each of the 100 presses gives
    // a gain to measure.
    game->secret_rate = 100;
    int seen_low = 1000;
    int seen_high = -1000;
    for (int k = 0; k < 100; ++k) {
      // Copies the share itself and not the pointer to it, since the scroll changes the piece's
      // share.
      const EquipUpgradeOptionData before = *Piece(i).upgrade_option_data;
      Scroll(c.scroll);
      const EquipUpgradeOptionData& after = *Piece(i).upgrade_option_data;
      for (const int gain : {after.offence_power - before.offence_power, after.stat_str - before.stat_str,
                             after.stat_dex - before.stat_dex, after.stat_luk - before.stat_luk}) {
        // 1013 and 1014 change attack only. The zeros of the untouched stats are no draws and
        // would pull the low end below 7 or 2.
        if (gain == 0 && (c.scroll == 1013 || c.scroll == 1014)) continue;
        seen_low = std::min(seen_low, gain);
        seen_high = std::max(seen_high, gain);
      }
    }
    EXPECT_EQ(seen_low, c.low) << c.scroll;
    EXPECT_EQ(seen_high, c.high) << c.scroll;
    game->secret_rate = 5;
  }
}

// A normal scroll needs a remaining slot. A return scroll needs a lost one, and lost means total -
// upgrades - remaining: 10 - 4 - 0 = 6 is accepted and 10 - 4 - 6 = 0 refused. The damaged piece
// gives 10 - 8 - 8 = -6 and is refused too, so the number has to be above zero, not just different
// from it.
TEST_F(EnchantTest, UpgradeSlotRulesForNormalAndReturnScrolls) {
  struct Case {
    const char* name;
    int scroll;
    int total;
    int upgrades;
    int remain;
    bool accepted;
  };
  for (const Case& c : {Case{"NoSlotLeft", 1001, 10, 4, 0, false}, Case{"OneSlotLeft", 1001, 10, 4, 1, true},
                        Case{"AllSlotsLeft", 1001, 10, 0, 10, true},
                        Case{"ReturnWithALostSlot", 1010, 10, 4, 0, true},
                        Case{"ReturnWithNothingLost", 1010, 10, 4, 6, false},
                        Case{"ReturnOnANewPiece", 1010, 10, 0, 10, false},
                        Case{"ReturnOnADamagedPiece", 1010, 10, 8, 8, false}}) {
    SCOPED_TRACE(c.name);
    Inventory().equip_list.clear();
    Inventory().item_dict.clear();
    const int i = AddPiece(5046);
    Piece(i).total_count = c.total;
    Piece(i).upgrade_count = c.upgrades;
    Piece(i).remain_count = c.remain;
    AddItem(c.scroll, 2);
    Open(i);
    // A refused case leaves the dialog open, which would make the next accepted case look refused.
    enchant_dialog->SetActive(false);
    // The record isn't cleared between cases, so the check compares with the count before the
    // press.
    const int attempts = Record().total_enchant_count;
    audio_->ClearPlays();
    Use(1, c.scroll);
    EXPECT_EQ(enchant_dialog->activeSelf(), !c.accepted);
    EXPECT_EQ(Record().total_enchant_count, attempts + (c.accepted ? 1 : 0));
    EXPECT_EQ(HeldCount(c.scroll), c.accepted ? 1 : 2);
    if (!c.accepted) {
      EXPECT_EQ(dialog_msg->text(), "더이상 강화할 수 없어!");
      EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
      EXPECT_EQ(PlayCount(clips::kClick), 0);
      EXPECT_FALSE(effect_panel->activeSelf());
    }
    // An accepted press is still playing its effect, and presses are ignored until that ends, so
    // it has to finish before the next case.
    Seconds(kEffectSeconds);
    enchant->CloseEffectPanel();
  }
}

TEST_F(EnchantTest, AFailedScrollSpendsItsSlotAndCountsAsAFailure) {
  const int i = AddPiece(5046);
  const EquipData before = Piece(i);
  AddItem(1002, 3);
  Open(i);
  {
    ForcedDraws draws;
    // 100 is the highest draw and is above the 70 of this scroll with the usual bonus of 5.
    draws.Queue(1, 101, {100});
    Use(1, 1002);
  }
  EXPECT_EQ(Piece(i).remain_count, before.remain_count - 1);
  EXPECT_EQ(HeldCount(1002), 2);
  Seconds(kEffectSeconds);
  EXPECT_EQ(result_text->text(), "강화 실패..");
  EXPECT_EQ(PlayCount(clips::kUpgradeFail), 1);
  EXPECT_EQ(PlayCount(clips::kUpgradeSuccess), 0);
  // A failure tints both images grey. Closing the panel must turn them white again, or the next
  // success would be shown grey.
  EXPECT_EQ(effect_img01->color, (engine::Color{100, 100, 100, 255}));
  EXPECT_EQ(result_item_img->color, (engine::Color{100, 100, 100, 255}));
  EXPECT_FALSE(effect_img02->enabled());
  EXPECT_EQ(Piece(i).upgrade_count, before.upgrade_count);
  EXPECT_EQ(Piece(i).offence_power, before.offence_power);
  // The counters go by the scroll's own rate without the bonuses, so 1002 counts under 70 although
  // its chance here is higher.
  EXPECT_EQ(Record().fail_count_70, 1);
  EXPECT_EQ(Record().success_count_70, 0);
  EXPECT_EQ(Record().total_enchant_count, 1);
  enchant->CloseEffectPanel();
  EXPECT_EQ(effect_img01->color, engine::Color::White());
  EXPECT_EQ(result_item_img->color, engine::Color::White());
  EXPECT_FALSE(effect_panel->activeSelf());
  EXPECT_FALSE(result_panel->activeSelf());
}

TEST_F(EnchantTest, AFailedReturnScrollSpendsNoSlot) {
  const int i = AddPiece(5046);
  Piece(i).upgrade_count = 2;
  // With no slot remaining, a charge for the failure would show as -1. The piece still has lost
  // slots, so the scroll is accepted.
  Piece(i).remain_count = 0;
  AddItem(1010);
  Open(i);
  ForcedDraws draws;
  draws.Queue(1, 101, {100});
  Scroll(1010);
  EXPECT_EQ(Piece(i).remain_count, 0);
  EXPECT_EQ(Piece(i).upgrade_count, 2);
  EXPECT_EQ(Record().total_enchant_count, 1);
  EXPECT_EQ(Record().fail_count_70 + Record().fail_count_30, 0);  // rate 50 counts in the total only
}

TEST_F(EnchantTest, ASuccessfulReturnScrollWinsASlotBackWithoutAnUpgrade) {
  const int i = AddPiece(5046);
  Piece(i).upgrade_count = 2;
  Piece(i).remain_count = 0;
  AddItem(1010);
  Open(i);
  ForcedDraws draws;
  draws.Queue(1, 101, {1});
  Scroll(1010);
  // One lost slot moves back to the remaining ones. The upgrade count stays, since no stat was
  // gained.
  EXPECT_EQ(Piece(i).remain_count, 1);
  EXPECT_EQ(Piece(i).upgrade_count, 2);
}

TEST_F(EnchantTest, TheGainLandsWhenTheEffectEndsWithItsSoundsAndTexts) {
  const int i = AddPiece(5046);
  const std::int32_t attack = Piece(i).offence_power;
  AddItem(1001, 5);
  Open(i);
  Use(1, 1001);
  // The roll, the slot and the scroll are taken at once...
  EXPECT_TRUE(effect_panel->activeSelf());
  EXPECT_EQ(Piece(i).remain_count, 19);
  EXPECT_EQ(HeldCount(1001), 4);
  EXPECT_EQ(Piece(i).offence_power, attack);
  // The inventory is already saved at the press, before the effect has shown the outcome.
  EXPECT_NE(StoredInventory(), "");
  // ...the success sound comes at step 31 (opacity 155), the gain at step 41 (205).
  int sound_at = -1;
  int frames = 0;
  // The limit ends the loop if the panel never opens. The effect needs about 82 frames, so 200
  // leaves ample room.
  while (!result_panel->activeSelf() && frames < 200) {
    Frame();
    ++frames;
    if (sound_at < 0 && PlayCount(clips::kUpgradeSuccess) == 1) {
      // Keeps the opacity of the first frame on which the sound has played. It grows by 5 a step,
      // so 155 is step 31.
      sound_at = effect_bg->color.a;
      EXPECT_EQ(Piece(i).offence_power, attack);
      // A second press while the effect runs does nothing.
      enchant->EnchantButton();
      EXPECT_EQ(HeldCount(1001), 4);
    }
  }
  EXPECT_EQ(sound_at, 155);
  EXPECT_TRUE(result_panel->activeSelf());
  EXPECT_EQ(result_text->text(), "강화 성공!");
  EXPECT_TRUE(effect_img02->enabled());
  EXPECT_EQ(result_item_img->sprite(), "Images/Equip/Weapon/5046");
  EXPECT_EQ(effect_bg->color, (engine::Color{0, 0, 0, 205}));
  EXPECT_EQ(Piece(i).offence_power, attack + 2);
  EXPECT_EQ(Piece(i).upgrade_count, 1);
  EXPECT_EQ(enchant_equip_name->text(), "은행잎 소드 (+1)");
  // The window's text is written again once the gain has landed, with the new stats and the slot
  // already taken.
  EXPECT_EQ(equip_info_text->text(), "<b>[남은 횟수 : 19]</b>\n" + ShowEquipStatText::GetEquipStatText(Piece(i)));
  EXPECT_EQ(PlayCount(clips::kUpgradeSuccess), 1);
  enchant->CloseEffectPanel();
  EXPECT_EQ(effect_bg->color, (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(result_text->text(), "");
  // Closing the window hands the new numbers back.
  enchant->CloseButton();
  EXPECT_EQ(equip_changes, 0);  // the inventory is hidden here and does not listen
}

TEST_F(EnchantTest, ASuccessWaitingWhenTheWindowIsHiddenLandsAtOnce) {
  const int i = AddPiece(5046);
  const std::int32_t attack = Piece(i).offence_power;
  AddItem(1001, 2);
  Open(i);
  Use(1, 1001);
  // Half a second is well inside the effect, so the success has been rolled but not yet added.
  Seconds(0.5f);
  enchant_window->SetActive(false);
  EXPECT_EQ(Piece(i).offence_power, attack + 2);
  EXPECT_EQ(Piece(i).upgrade_count, 1);
  EXPECT_EQ(equip_changes, 1);
  // Lets the rest of the effect's time pass, to show that the stopped effect doesn't add the gain
  // a second time.
  Seconds(kEffectSeconds);
  EXPECT_EQ(Piece(i).offence_power, attack + 2);  // once only
  Open(i);
  EXPECT_FALSE(effect_panel->activeSelf());
  EXPECT_FALSE(result_panel->activeSelf());
  Use(1, 1001);
  // An effect cut short by hiding must not leave the window busy, or this press would be ignored.
  EXPECT_TRUE(effect_panel->activeSelf());
}

TEST_F(EnchantTest, TheLastScrollOfAKindClearsTheSelection) {
  const int i = AddPiece(5046);
  AddItem(1001, 1);
  Open(i);
  Scroll(1001);
  EXPECT_FALSE(Inventory().item_dict.ContainsKey(1001));
  EXPECT_EQ(enchant->select_item_code, -1);
  EXPECT_TRUE(ListedCodes().empty());
  audio_->ClearPlays();
  // Pressed without choosing again: the used-up scroll must not stay selected behind the empty
  // list.
  enchant->EnchantButton();
  EXPECT_TRUE(enchant_dialog->activeSelf());
  EXPECT_EQ(dialog_msg->text(), "강화 아이템을 선택해줘..");
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
}

TEST_F(EnchantTest, TheScrollPageOffersOnlyScrollsThatFitThePiece) {
  for (int code = 1001; code <= 1017; ++code) AddItem(code);
  AddItem(2001);
  // A book and a potion are held as well, and neither may show up on the scroll page.
  AddItem(1);
  struct Case {
    int piece;
    std::vector<std::string> listed;
  };
  // These five are offered for each piece tried here. Piece 5009 gets no others.
  const std::vector<std::string> any = {"1010", "1011", "1012", "1013", "1014"};
  // Builds the expected list in ascending order, with the piece's own codes on both sides of the
  // shared ones: 1001, 1002, 1003, then 1010 to 1014, then 1015. Comparing strings works because
  // every code has four digits.
  auto with = [&any](std::vector<std::string> own) {
    std::vector<std::string> all;
    for (const std::string& code : own) {
      if (code < "1010") all.push_back(code);
    }
    all.insert(all.end(), any.begin(), any.end());
    for (const std::string& code : own) {
      if (code > "1014") all.push_back(code);
    }
    return all;
  };
  for (const Case& c : {Case{5046, with({"1001", "1002", "1003", "1015"})}, Case{5002, with({"1004", "1005", "1006", "1016"})},
                        Case{5003, with({"1007", "1008", "1009", "1017"})}, Case{5009, any}}) {
    const int i = AddPiece(c.piece);
    Open(i);
    EXPECT_EQ(ListedCodes(), c.listed) << c.piece;
    enchant_window->SetActive(false);
    // The slots of the old list go at the end of a frame, so the next piece starts with an empty
    // one.
    Frame();
  }
}

TEST_F(EnchantTest, PagesListTheirOwnItemsWithCountsAndStatusTexts) {
  const int i = AddPiece(5046);
  AddItem(1001, 3);
  AddItem(2001, 4);
  AddItem(2002, 1);
  AddItem(2005, 2);
  Piece(i).potential_grade = 2;
  Piece(i).potential_data->option_index = {9, 9, 10};
  Open(i);
  EXPECT_EQ(enchant_equip_img->sprite(), "Images/Equip/Weapon/5046");
  EXPECT_EQ(enchant_equip_name->text(), "은행잎 소드 (+0)");
  EXPECT_EQ(ListedCodes(), std::vector<std::string>{"1001"});
  EXPECT_EQ(enchant_content->Child(0).Child(1).GetComponent<engine::Image>()->sprite(), "Images/Item/1001");
  EXPECT_EQ(enchant_content->Child(0).Child(1).Child(1).GetComponent<engine::Label>()->text(), "3");
  EXPECT_EQ(equip_info_text->text(), "<b>[남은 횟수 : 20]</b>\n" + ShowEquipStatText::GetEquipStatText(Piece(i)));

  enchant->SelectEnchantItemType(1001);
  const ItemData& scroll = data->item_dict.at(1001);
  EXPECT_EQ(item_info_text->text(),
            "<b><size=48>[" + scroll.name + "]</size></b>\n<size=46>" + scroll.explain + "</size>");

  enchant->SelectPageButton(2);
  // Changing the page clears the selection and its description, so a scroll chosen on page 1 can't
  // be used from page 2.
  EXPECT_EQ(enchant->select_item_code, -1);
  EXPECT_EQ(item_info_text->text(), "");
  // Book 2005 is held too but belongs to page 3, because it works on the additional set.
  EXPECT_EQ(ListedCodes(), (std::vector<std::string>{"2001", "2002"}));
  EXPECT_EQ(equip_info_text->text(), "<color=#ffdc00><b>[잠재 : 유니크]</b></color>\n공격력 : +15 \n공격력 : +15 \n공격력 : +9%");

  enchant->SelectPageButton(3);
  EXPECT_EQ(ListedCodes(), std::vector<std::string>{"2005"});
  // Only the ordinary set was filled above, so the additional one still shows its lowest grade and
  // no lines.
  EXPECT_EQ(equip_info_text->text(), "<color=#50dadd><b>[추가잠재 : 레어]</b></color>\n잠재 설정 없음");
  // The two page changes click. Selecting the scroll makes no click.
  EXPECT_EQ(PlayCount(clips::kClick), 2);
}

TEST_F(EnchantTest, TheSeventyAndThirtyCountersCountEveryScrollOfThatRate) {
  const int i = AddPiece(5046);
  // Each of the 16 presses below takes a slot, whether it succeeds or fails, so 50 are enough.
  Piece(i).remain_count = Piece(i).total_count = 50;
  for (const int code : {1002, 1003, 1011, 1012, 1013, 1014, 1001, 1015}) AddItem(code, 2);
  Open(i);
  ForcedDraws draws;
  // Each kind once at r = 1 (success) and once at r = 100 (failure, except the 100% scroll).
  for (const int code : {1002, 1003, 1011, 1012, 1013, 1014, 1001, 1015}) {
    draws.Queue(1, 101, {1});
    Scroll(code);
    draws.Queue(1, 101, {100});
    Scroll(code);
  }
  EXPECT_EQ(Record().total_enchant_count, 16);
  // 1001 and 1015 have other rates and appear only in the total, which is why these four counters
  // add up to 12 of the 16 uses.
  EXPECT_EQ(Record().success_count_70, 3);  // 1002, 1011, 1014
  EXPECT_EQ(Record().fail_count_70, 3);
  EXPECT_EQ(Record().success_count_30, 3);  // 1003, 1012, 1013
  EXPECT_EQ(Record().fail_count_30, 3);
}

TEST_F(EnchantTest, ACodeFromAnotherWindowsSlotIsNoSelection) {
  const int i = AddPiece(5046);
  AddItem(1001, 2);
  AddItem(1, 2);  // a potion: held, but not a scroll
  Open(i);
  // This code is not on the list, so the selection stays at -1 instead of taking it over.
  enchant->SelectEnchantItemType(5001);  // an equipment code from the shop's list
  EXPECT_EQ(enchant->select_item_code, -1);
  enchant->SelectEnchantItemType(1);
  // The press must refuse a held item that is no scroll without spending it or counting an
  // attempt.
  enchant->EnchantButton();
  EXPECT_EQ(dialog_msg->text(), "강화 아이템을 선택해줘..");
  EXPECT_EQ(HeldCount(1), 2);
  EXPECT_EQ(Record().total_enchant_count, 0);
}

}  // namespace
}  // namespace dotori::items_test

namespace dotori::items_test {
namespace {

// Over many seeded presses of the real scroll path, the success rate of each chance lies within
// five standard deviations of it: the scroll's rate, the LUK bonus and the game-wide bonus.
TEST_F(EnchantTest, ScrollSuccessRatesOverManySeededRolls) {
  struct RateCase {
    int scroll;
    int my_luk;
    int secret_rate;
    int percent;
  };
  constexpr int kRolls = 1500;
  // Thousands of saves would measure the store, not the roll: the stored settings stay unloaded.
  prefs->is_load = false;
  // The percentages follow from the same sum: 15 - 5 = 10, and 30 + 25.02 + 5 = 60.02, which whole
  // draws reach in 60 cases of 100. A negative secret rate lowers the chance.
  for (const RateCase& c : {RateCase{1015, 0, -5, 10}, RateCase{1003, 0, 0, 30}, RateCase{1003, 417, 5, 60},
                            RateCase{1002, 0, 0, 70}, RateCase{1002, 100, 5, 81}, RateCase{1001, 0, 0, 100}}) {
    Inventory().equip_list.clear();
    Inventory().item_dict.clear();
    const int i = AddPiece(5046);
    // As many slots as rolls, so no press is refused and the upgrade count at the end is the
    // number of successes.
    Piece(i).remain_count = Piece(i).total_count = kRolls;
    AddItem(c.scroll, kRolls);
    Player().my_luk = c.my_luk;
    game->secret_rate = c.secret_rate;
    Open(i);
    enchant->SelectEnchantItemType(c.scroll);
    for (int k = 0; k < kRolls; ++k) {
      enchant->EnchantButton();
      // Hiding the window lands a waiting success at once; showing it again goes on.
      enchant_window->SetActive(false);
      Frame();
      Open(i);
      // Opening the window again starts without a selection, so the scroll has to be chosen before
      // each press.
      enchant->SelectEnchantItemType(c.scroll);
    }
    const double p = c.percent / 100.0;
    // For 1002 at 70 the mean is 1050 and the deviation about 17.7, which allows about 89 either
    // way. At 100 the deviation is zero and only the 0.5 remains, so every press has to succeed.
    EXPECT_NEAR(Piece(i).upgrade_count, kRolls * p, 5.0 * std::sqrt(kRolls * p * (1.0 - p)) + 0.5)
        << "scroll " << c.scroll << " LUK " << c.my_luk;
    // Each press takes one slot whatever its outcome, so 0 shows that all kRolls presses were
    // accepted.
    EXPECT_EQ(Piece(i).remain_count, 0);
    EXPECT_EQ(Record().total_enchant_count, 0 + kRolls);
    // The next case expects exactly kRolls again, so the total starts over.
    Record().total_enchant_count = 0;
    enchant_window->SetActive(false);
  }
}

}  // namespace
}  // namespace dotori::items_test

namespace dotori::items_test {
namespace {

TEST_F(EnchantTest, ClosingTheWindowAnotherWayStillHandsThePieceBack) {
  Player().level = 100;
  const int i = AddPiece(5046);
  AddItem(1001, 2);
  ShowInventory();
  // The piece is selected in the visible inventory first, so the name shown there can be checked
  // once the window has gone.
  inventory->SelectItem(i);
  Open(i);
  Scroll(1001);
  // Leaves out any raises from the steps above, so the check below counts just the one made by
  // hiding the window.
  equip_changes = 0;
  enchant_window->SetActive(false);  // as the back key or a death closes it
  EXPECT_EQ(item_name->text(), "은행잎 소드 (+1)");
  EXPECT_EQ(equip_changes, 1);
  // The close button raises it once, not again when the window hides.
  Open(i);
  equip_changes = 0;
  enchant->CloseButton();
  enchant_window->SetActive(false);
  EXPECT_EQ(equip_changes, 1);
}

}  // namespace
}  // namespace dotori::items_test
