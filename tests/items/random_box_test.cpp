/*
 * Plays the opening of random boxes through the inventory's use button or directly through
 * OpenEffect(), then checks the bag, the result panel, the record and the finish event. Most tests
 * queue the slot to be drawn, so the reward is known in advance, while the last one leaves the
 * draw alone and checks the spread over many openings. An opening takes time, so the tests let
 * frames run before they look at the result. The reward list is filled once the component has been
 * active, which is why many tests show the inventory and run a frame first.
 */
#include <map>
#include <string>

#include "forced_draws.h"
#include "items_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::items_test {
namespace {

// The darkening's 41 steps of 0.025 s; at 60 frames a second each wait lasts two frames.
constexpr float kEffectSeconds = 1.5f;

class RandomBoxTest : public ItemsTest {
 protected:
  RandomBoxTest() {
    // The event is static and outlives the fixture, while the handler captures this. The
    // destructor therefore unsubscribes, or a later test would call into a destroyed object.
    finish_id_ = RandomBox::RandomBoxFinish.Subscribe([this] { ++finishes; });
  }
  ~RandomBoxTest() override { RandomBox::RandomBoxFinish.Unsubscribe(finish_id_); }

  // Holds boxes and keys, shows the item page with the box selected and presses use.
  void Open(int boxes = 1, int keys = 1) {
    // The counts apply only to a kind that is not held yet. A second Open() in one test goes on
    // with the stacks left over from the first.
    if (!Inventory().item_dict.ContainsKey(3002)) AddItem(3002, boxes);
    if (!Inventory().item_dict.ContainsKey(3003)) AddItem(3003, keys);
    if (!inventory_window->activeSelf()) ShowInventory();
    inventory->PageClick(2);
    inventory->SelectItem(0);
    inventory->BoxUseButton();
  }
  // The opening played out.
  void Finish() { Seconds(kEffectSeconds); }

  // Counts the finish events raised since the fixture was built.
  int finishes = 0;

 private:
  engine::SubscriptionId finish_id_ = 0;
};

TEST_F(RandomBoxTest, TheRewardListHoldsItsTwentyFiveCodesOnceTheComponentIsActive) {
  EXPECT_EQ(random_box->reward_code_list[0], 0);  // not yet shown
  ShowInventory();
  Frame();
  const std::array<std::int32_t, 25> expected = {4,    5,    1003, 1006, 1009, 1010, 1011, 1012, 1013,
                                                 1014, 1015, 1016, 1017, 2004, 2005, 5046, 5004, 5045,
                                                 5026, 5029, 5016, 5058, 5059, 5046, 5056};
  EXPECT_EQ(random_box->reward_code_list, expected);
  for (const std::int32_t code : expected) {
    // Codes from 5000 up belong to the equipment catalog and lower ones to the item catalog.
    EXPECT_TRUE(code >= 5000 ? data->equip_dict.ContainsKey(code) : data->item_dict.ContainsKey(code)) << code;
  }
}

TEST_F(RandomBoxTest, EveryRewardSlotCanBeWonAndUsesUpOneBoxAndOneKey) {
  ShowInventory();
  Frame();
  for (int slot = 0; slot < RandomBox::kRewardCount; ++slot) {
    SCOPED_TRACE(slot);
    // Without an empty bag, Open(2, 3) would not refill the stacks, and the counts below would
    // depend on the earlier slots.
    Inventory().equip_list.clear();
    Inventory().item_dict.clear();
    const std::int32_t code = random_box->reward_code_list[static_cast<std::size_t>(slot)];
    ForcedDraws draws;
    // The draw between 0 and 25 is made to give this slot.
    draws.Queue(0, 25, {slot});
    Open(2, 3);
    EXPECT_TRUE(box_effect_panel->activeSelf());
    // 41 waits of two frames are 82 frames, about 1.37 s, so 1.5 s is enough to reach the result.
    Finish();
    ASSERT_TRUE(box_item_panel->activeSelf());
    if (code >= 5000) {
      const EquipData& won = data->equip_dict.at(code);
      ASSERT_EQ(Inventory().equip_list.size(), 1u);
      EXPECT_EQ(Inventory().equip_list[0].code, code);
      EXPECT_EQ(box_result_text->text(), won.name + " 획득!");
      EXPECT_EQ(box_item_img->sprite(), "Images/Equip/" + data->equip_type_dict.at(won.type) + "/" + std::to_string(code));
    } else {
      EXPECT_EQ(HeldCount(code), 1);
      EXPECT_EQ(box_result_text->text(), data->item_dict.at(code).name + " 획득!");
      // File names have four digits: code 4 becomes 0004, while 1003 needs no padding.
      EXPECT_EQ(box_item_img->sprite(), "Images/Item/" + std::string(code < 10 ? "000" : "") + std::to_string(code));
    }
    EXPECT_EQ(HeldCount(3002), 1);
    EXPECT_EQ(HeldCount(3003), 2);
    // The record is not cleared between rounds, so it counts up with the slot, as finishes does.
    EXPECT_EQ(Record().rand_box_count, slot + 1);
    random_box->CloseEffectPanel();
    EXPECT_FALSE(box_item_panel->activeSelf());
    EXPECT_FALSE(box_effect_panel->activeSelf());
    EXPECT_EQ(box_result_text->text(), "");
    EXPECT_EQ(finishes, slot + 1);
  }
}

TEST_F(RandomBoxTest, TheLastBoxAndKeyLeaveTheBagAndTheOpeningIsSaved) {
  Open(1, 1);
  Finish();
  EXPECT_FALSE(Inventory().item_dict.ContainsKey(3002));
  EXPECT_FALSE(Inventory().item_dict.ContainsKey(3003));
  EXPECT_EQ(Record().rand_box_count, 1);
  EXPECT_NE(StoredInventory(), "");
  EXPECT_EQ(PlayCount(clips::kUpgradeSuccess), 1);
  // Closing the result redraws the item page; the box's place is now empty or holds the reward.
  random_box->CloseEffectPanel();
  EXPECT_EQ(finishes, 1);
}

TEST_F(RandomBoxTest, AWonPieceGetsTheSlotSkillsExtraScrollSlots) {
  // Set before the opening, because the piece's scroll counts are worked out when it is won.
  data->skill_data.at(5).skill_power = 6;
  ShowInventory();
  Frame();
  ForcedDraws draws;
  draws.Queue(0, 25, {20});  // 5016 다이아 링
  Open();
  Finish();
  ASSERT_EQ(Inventory().equip_list.size(), 1u);
  EXPECT_EQ(Inventory().equip_list[0].total_count, 26);
  EXPECT_EQ(Inventory().equip_list[0].remain_count, 16);
  EXPECT_TRUE(Inventory().equip_list[0].potential_data.has_value());
}

TEST_F(RandomBoxTest, AScrollAlreadyHeldStacks) {
  AddItem(1011, 4);
  ShowInventory();
  Frame();
  ForcedDraws draws;
  draws.Queue(0, 25, {6});  // 1011
  Open();
  Finish();
  EXPECT_EQ(HeldCount(1011), 5);
}

TEST_F(RandomBoxTest, AFullEquipmentListRefusesAPieceButNotAnItem) {
  for (int k = 0; k < 12; ++k) AddPiece(5001);
  ShowInventory();
  Frame();
  {
    // The inner block ends these forced draws before the next ones are queued.
    ForcedDraws draws;
    draws.Queue(0, 25, {15});  // 5046
    Open(1, 1);
    Finish();
  }
  EXPECT_TRUE(alert_dialog->activeSelf());
  EXPECT_EQ(alert_text->text(), "장비창이 부족해.");
  // A refusal still shows the result panel, but without text, and takes neither box, key nor
  // record count.
  EXPECT_TRUE(box_item_panel->activeSelf());
  EXPECT_EQ(box_result_text->text(), "");
  EXPECT_EQ(HeldCount(3002), 1);
  EXPECT_EQ(HeldCount(3003), 1);
  EXPECT_EQ(Record().rand_box_count, 0);
  EXPECT_EQ(Inventory().equip_list.size(), 12u);
  random_box->CloseEffectPanel();
  // Hidden by hand, so that the later check shows whether the second opening raised an alert of
  // its own.
  alert_dialog->SetActive(false);
  {
    ForcedDraws draws;
    draws.Queue(0, 25, {0});  // 4
    // Uses the box and key that the refusal left in the bag.
    Open();
    Finish();
  }
  EXPECT_FALSE(alert_dialog->activeSelf());
  EXPECT_EQ(HeldCount(4), 1);
  EXPECT_FALSE(Inventory().item_dict.ContainsKey(3002));
}

TEST_F(RandomBoxTest, AFullItemBagRefusesAnItemReward) {
  ShowInventory();
  Frame();
  AddItem(3002);
  AddItem(3003);
  // The box, the key and codes 1001 to 1010 make 12 kinds. 2004 is not among them, so it would
  // need a new slot.
  for (int code = 1001; Inventory().item_dict.size() < 12; ++code) AddItem(code);
  ForcedDraws draws;
  draws.Queue(0, 25, {13});  // 2004
  random_box->OpenEffect();  // past the use button's own check
  Finish();
  EXPECT_EQ(alert_text->text(), "아이템창이 부족해.");
  EXPECT_EQ(HeldCount(3002), 1);
  EXPECT_FALSE(Inventory().item_dict.ContainsKey(2004));
}

TEST_F(RandomBoxTest, OneOpeningAtATimeAndHidingTheWindowMidwayTakesNothing) {
  Open(3, 3);
  // About 30 of the 82 frames have passed, so the two calls below arrive while the opening is
  // still running.
  Seconds(0.5f);
  inventory->BoxUseButton();
  random_box->OpenEffect();
  HideInventory();
  Seconds(kEffectSeconds);
  EXPECT_EQ(HeldCount(3002), 3);
  EXPECT_EQ(Record().rand_box_count, 0);
  EXPECT_FALSE(box_effect_panel->activeSelf());
  // A fresh opening must work after the interrupted one. Had the running state stayed set when the
  // window was hidden, this would do nothing; instead the three boxes become two.
  Open();
  Finish();
  EXPECT_EQ(HeldCount(3002), 2);
  EXPECT_EQ(Record().rand_box_count, 1);
}

TEST_F(RandomBoxTest, AGiftBoxAloneOpensNothing) {
  AddItem(3001);
  AddItem(3003);
  ShowInventory();
  inventory->PageClick(2);
  inventory->SelectItem(0);
  EXPECT_TRUE(use_button->activeSelf());
  inventory->BoxUseButton();
  Finish();
  EXPECT_FALSE(box_effect_panel->activeSelf());
  EXPECT_EQ(Record().rand_box_count, 0);
  EXPECT_EQ(HeldCount(3003), 1);
}

// Over many seeded openings of the real operation, each of the 24 codes comes about once in 25
// and "은행잎 소드" twice, within five standard deviations.
TEST_F(RandomBoxTest, EachRewardComesWithEqualChanceOverManySeededOpenings) {
  constexpr int kOpenings = 1500;
  // Thousands of saves would measure the store, not the roll: the stored settings stay unloaded.
  prefs->is_load = false;
  // The reward list has 15 item kinds, which with boxes and keys makes 17, so 132 slots cannot run
  // out. Pieces are cleared in each round.
  Player().slot_count = 132;
  data->skill_data.at(5).skill_power = 0;
  AddItem(3002, kOpenings);
  AddItem(3003, kOpenings);
  ShowInventory();
  Frame();
  std::map<int, int> won;
  for (int k = 0; k < kOpenings; ++k) {
    Inventory().equip_list.clear();
    random_box->OpenEffect();
    // Frames longer than a step, so each step takes one frame.
    while (!box_item_panel->activeSelf()) scene.Tick(0.05f);
    // The list was emptied before this opening, so entry 0 is the piece just won.
    if (!Inventory().equip_list.empty()) ++won[Inventory().equip_list[0].code];
    random_box->CloseEffectPanel();
  }
  // Item rewards stay in the bag for the whole run and are counted here from their stacks.
  for (const auto& [code, item] : Inventory().item_dict) {
    if (code != 3002 && code != 3003) won[code] += item.count;
  }
  EXPECT_EQ(Record().rand_box_count, kOpenings);
  EXPECT_EQ(won.size(), 24u);
  for (const auto& [code, count] : won) {
    // 5046 fills two of the 25 slots. It is expected 120 times, give or take about 52.5; the other
    // codes 60 times, give or take about 38.
    const double p = code == 5046 ? 2.0 / 25 : 1.0 / 25;
    EXPECT_NEAR(count, kOpenings * p, 5.0 * std::sqrt(kOpenings * p * (1 - p))) << code;
  }
}

}  // namespace
}  // namespace dotori::items_test
