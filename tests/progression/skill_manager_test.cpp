/*
 * Covers skill prices, skill texts and the skill window. The first suites need no scene: they fill
 * a catalog of their own and call SkillManager's static functions. The window tests follow the
 * player's order: set levels and gold, show the window, select a skill, then upgrade it or place
 * it on a button. Selection is shared state, as both UpgradeButton and SkillEnrollButton act on
 * the skill selected last. A bought level must reach gold, texts, the save, listeners and the
 * figures that depend on the skill.
 */
#include <string>

#include "shell/audio_clip_names.h"
#include "shell/select_item_slot.h"
#include "skill_window_fixture.h"

namespace dotori::progression_test {
namespace {

struct PriceCase {
  int code;
  // The level already held, not the one being bought; 0 means unlearned.
  int level;
  std::int32_t price;
};

class NextLevelPriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(NextLevelPriceTest, TheFirstLevelCostsTheDefaultPriceAndEachLaterOneTheIncreaseTimesTheLevel) {
  SkillMap catalog;
  SettingSkillData::SetSkillData(catalog);
  // A copy, so the level set for the case does not alter the catalog.
  SkillData skill = catalog.at(GetParam().code);
  skill.level = GetParam().level;
  EXPECT_EQ(SkillManager::NextLevelPrice(skill), GetParam().price);
}

// Skill 1 costs 1,300 at first and then 2,500 times the held level: 2,500, 5,000, 7,500. The
// second level can be cheaper than the first, as skill 9 shows with 2,000 and then 1,000. The
// largest case, 990,000,000, still fits the 32-bit price.
INSTANTIATE_TEST_SUITE_P(Cases, NextLevelPriceTest,
                         ::testing::Values(PriceCase{9, 0, 2000}, PriceCase{9, 1, 1000}, PriceCase{9, 2, 2000},
                                           PriceCase{1, 0, 1300}, PriceCase{1, 1, 2500}, PriceCase{1, 2, 5000},
                                           PriceCase{1, 3, 7500}, PriceCase{15, 99, 990000000}));

TEST(SelectSkillTextTest, ShowsTheCurrentAndTheNextLevel) {
  SkillMap catalog;
  SettingSkillData::SetSkillData(catalog);
  SkillData skill = catalog.at(7);
  skill.level = 2;
  // The running total is three slots per level: 2 levels give 6, the next one 9.
  EXPECT_EQ(SkillManager::SelectSkillText(skill),
            "[현재 레벨 2]\n인벤토리를 +3칸(현재 누적 6칸) 확장한다.\n\n[다음 레벨 3]\n인벤토리를 +3칸(현재 누적 9칸) "
            "확장한다.");
}

TEST(SelectSkillTextTest, MarksTheTopLevelOnTheNextLineOneBelowItAndOnTheCurrentLineAtIt) {
  SkillMap catalog;
  SettingSkillData::SetSkillData(catalog);
  SkillData skill = catalog.at(7);
  // One below the top of 40: 39 x 3 = 117 now and 120 next, so the mark belongs to the next line.
  skill.level = 39;
  EXPECT_EQ(SkillManager::SelectSkillText(skill),
            "[현재 레벨 39]\n인벤토리를 +3칸(현재 누적 117칸) 확장한다.\n\n[다음 레벨 40]\n"
            "인벤토리를 +3칸(현재 누적 120칸) 확장한다. (MAX)");
  // At the top there is no next level, so the second block is dropped and the mark moves to the
  // current line.
  skill.level = 40;
  EXPECT_EQ(SkillManager::SelectSkillText(skill), "[현재 레벨 40]\n인벤토리를 +3칸(현재 누적 120칸) 확장한다. (MAX)");
  skill.level = 0;
  EXPECT_EQ(SkillManager::SelectSkillText(skill),
            "[현재 레벨 0]\n인벤토리를 +3칸(현재 누적 0칸) 확장한다.\n\n[다음 레벨 1]\n인벤토리를 +3칸(현재 누적 3칸) "
            "확장한다.");
}

TEST_F(SkillWindowTest, ShowingTheWindowListsLevelsAndPricesWithNothingSelected) {
  Skill(1).level = 3;
  // A stale selection and an open panel are left behind on purpose, so the checks show that
  // opening the window resets both.
  skills->select_slot_num = 9;
  panel->SetActive(true);
  Player().gold = 1234567;
  Show();
  EXPECT_EQ(skills->select_slot_num, -1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Text(skills->select_item_name), "");
  // The text arrays count from 0 and the skill codes from 1, so skill 1 is at 0, skill 9 at 8 and
  // skill 15 at 14.
  EXPECT_EQ(Text(skills->skill_level_text[0]), "3");
  EXPECT_EQ(Text(skills->skill_price_text[0]), "7,500 G");
  EXPECT_EQ(Text(skills->skill_level_text[8]), "0");
  EXPECT_EQ(Text(skills->skill_price_text[8]), "2,000 G");
  EXPECT_EQ(Text(skills->skill_price_text[14]), "20,000,000 G");
  EXPECT_EQ(Text(skills->gold_text), "1,234,567 G");
  EXPECT_EQ(skills->none_skill_sprite, "Images/skill_slot_bg");
}

TEST_F(SkillWindowTest, ATappedSlotSelectsItsSkillAndShowsThePlacingPanelOnlyForActiveSkills) {
  Show();
  // Raised as a slot would raise it, so the window's subscription is tested along with the
  // selection.
  SelectItemSlot::SendSelectData.Raise(9);
  EXPECT_EQ(skills->select_slot_num, 9);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Text(skills->select_item_name), "평범한 스킬");
  EXPECT_EQ(skills->select_skill_price, 2000);
  SelectItemSlot::SendSelectData.Raise(3);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Text(skills->select_item_name), "기동력 강화");
  // A hidden window no longer hears the slots.
  window->SetActive(false);
  SelectItemSlot::SendSelectData.Raise(9);
  // The selection stays at 3, the last one heard while the window was visible.
  EXPECT_EQ(skills->select_slot_num, 3);
}

TEST_F(SkillWindowTest, ExactlyEnoughGoldBuysTheFirstLevelOfSkill9AndLeavesNothing) {
  int adapts = 0;
  const engine::SubscriptionId id = SkillManager::SkillAdapt.Subscribe([&adapts] { ++adapts; });
  Player().gold = 2000;
  Show();
  skills->SelectItem(9);
  // Opened by hand so that the purchase has a dialog to close.
  upgrade_dialog->SetActive(true);
  skills->UpgradeButton();
  EXPECT_EQ(Player().gold, 0);
  EXPECT_EQ(Skill(9).level, 1);
  EXPECT_EQ(Skill(9).skill_power, 2);
  // The stored price moves on to the next level at once: 1,000 x 1. A second press would otherwise
  // be charged the old 2,000.
  EXPECT_EQ(skills->select_skill_price, 1000);
  EXPECT_EQ(Text(skills->skill_level_text[8]), "1");
  EXPECT_EQ(Text(skills->skill_price_text[8]), "1,000 G");
  EXPECT_FALSE(upgrade_dialog->activeSelf());
  EXPECT_FALSE(alert_dialog->activeSelf());
  EXPECT_EQ(PlayCount(clips::kPurchase), 1);
  EXPECT_EQ(adapts, 1);
  EXPECT_TRUE(Saved());
  SkillManager::SkillAdapt.Unsubscribe(id);
}

// Shares its name with a struct in the rebirth tests; the unnamed namespace keeps the two apart.
struct RefusalCase {
  const char* name;
  int select;  // -1: nothing
  int level;
  std::int64_t gold;
  const char* alert;
};

class SkillRefusalTest : public SkillWindowTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SkillRefusalTest, ARefusedPurchaseAlertsAndChangesNothing) {
  const RefusalCase& c = GetParam();
  int adapts = 0;
  const engine::SubscriptionId id = SkillManager::SkillAdapt.Subscribe([&adapts] { ++adapts; });
  Player().gold = c.gold;
  // Set before the window is shown and the skill selected, because selecting stores the price for
  // the level held at that moment.
  if (c.select != -1) Skill(c.select).level = c.level;
  Show();
  if (c.select != -1) skills->SelectItem(c.select);
  skills->UpgradeButton();
  EXPECT_EQ(Alert(), c.alert);
  // The purchase sound belongs to the press, so it is heard for refusals too.
  EXPECT_EQ(PlayCount(clips::kPurchase), 1);
  EXPECT_EQ(Player().gold, c.gold);
  if (c.select != -1) {
    EXPECT_EQ(Skill(c.select).level, c.level);
  }
  // Listeners must hear nothing, as no skill changed.
  EXPECT_EQ(adapts, 0);
  EXPECT_FALSE(Saved());
  SkillManager::SkillAdapt.Unsubscribe(id);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkillRefusalTest,
                         ::testing::Values(RefusalCase{"NothingSelected", -1, 0, 999999, "스킬을 선택해주세요."},
                                           RefusalCase{"TopLevel", 7, 40, 999999999, "더이상 업그레이드 할 수 없어!"},
                                           RefusalCase{"OneGoldShortOfTheFirstLevel", 9, 0, 1999, "골드가 부족해ㅡㅡ"},
                                           RefusalCase{"OneGoldShortOfTheSecondLevel", 1, 1, 2499,
                                                       "골드가 부족해ㅡㅡ"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SkillWindowTest, Skill7WidensTheInventoryByThreeSlotsALevelUpTo132) {
  Player().gold = 100000000;
  Show();
  skills->SelectItem(7);
  skills->UpgradeButton();
  EXPECT_EQ(Skill(7).level, 1);
  // The 12 slots of a new player plus three for the first level.
  EXPECT_EQ(Player().slot_count, 15);
  // The level jumps while slot_count stays at 15. Ending at 132 = 12 + 40 x 3 shows that the count
  // is worked out from the level; adding three to the old count would give 18.
  Skill(7).level = 39;
  skills->SelectItem(7);
  skills->UpgradeButton();
  EXPECT_EQ(Skill(7).level, 40);
  EXPECT_EQ(Player().slot_count, 132);
  // At the top level a further press must take no gold, so the amount is noted just before it.
  const std::int64_t gold = Player().gold;
  skills->UpgradeButton();
  EXPECT_EQ(Alert(), "더이상 업그레이드 할 수 없어!");
  EXPECT_EQ(Skill(7).level, 40);
  EXPECT_EQ(Player().slot_count, 132);
  EXPECT_EQ(Player().gold, gold);
}

TEST_F(SkillWindowTest, Skill5AddsTwoScrollSlotsToEveryOwnedPieceWornOrNotSealedOrNot) {
  InventoryData& inventory = data->inventory_data;
  for (const int code : {5001, 5002, 5003, 5004}) inventory.equip_list.push_back(data->equip_dict.at(code).DeepCopy());
  inventory.equip_list[0].is_equip = true;
  inventory.equip_weapon_index = 0;
  inventory.equip_list[1].is_lock = true;
  inventory.equip_list[2].is_equip = true;
  inventory.equip_list[2].is_lock = true;
  inventory.equip_head_index = 2;
  // A piece with all its scroll slots used: 17 in total and 0 left become 19 and 2, while the 9
  // upgrades done stay.
  inventory.equip_list[3].total_count = 17;
  inventory.equip_list[3].remain_count = 0;
  inventory.equip_list[3].upgrade_count = 9;
  // A full copy taken before the purchase, because the purchase edits the owned pieces in place.
  const std::vector<EquipData> before = inventory.equip_list;
  Player().gold = 6000;
  Show();
  skills->SelectItem(5);
  skills->UpgradeButton();
  ASSERT_EQ(Skill(5).level, 1);
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(inventory.equip_list[i].total_count, before[i].total_count + 2);
    EXPECT_EQ(inventory.equip_list[i].remain_count, before[i].remain_count + 2);
    EXPECT_EQ(inventory.equip_list[i].upgrade_count, before[i].upgrade_count);
  }
  // The catalog's pieces stay as they were.
  EXPECT_EQ(data->equip_dict.at(5001).total_count, before[0].total_count);
}

TEST_F(SkillWindowTest, ABoughtLevelOfSkill1RaisesTheAttackAtOnce) {
  // Recomputed first, so that before is a real figure for the present state and the difference is
  // the bought level alone.
  scene.Find("Managers")->GetComponent<CalculateStat>()->SumAllStat();
  const std::int32_t before = Player().offence_power;
  Player().gold = 1300;
  Show();
  skills->SelectItem(1);
  skills->UpgradeButton();
  EXPECT_EQ(Player().offence_power, before + 3);
}

TEST_F(SkillWindowTest, ALearnedActiveSkillGoesOnOneButtonOnly) {
  Skill(9).level = 1;
  Show();
  skills->SelectItem(9);
  // Buttons are numbered from 0 here, while the stored settings start at use_skill01.
  skills->SkillEnrollButton(0);
  EXPECT_EQ(prefs->use_skill01, 9);
  // The main screen's button and the one in the window show the same skill and must change
  // together.
  EXPECT_EQ(MainPicture(0), Picture(9));
  EXPECT_EQ(EnrollPicture(0), Picture(9));
  // Already on button 1: button 2 stays empty.
  skills->SkillEnrollButton(1);
  EXPECT_EQ(prefs->use_skill02, -1);
  EXPECT_EQ(MainPicture(1), "");
  EXPECT_FALSE(enroll_dialog->activeSelf());
  // Removed from button 1, it may go on button 2.
  skills->RemoveEnrollSkillButton(0);
  // -1 marks a button without a skill.
  EXPECT_EQ(prefs->use_skill01, -1);
  EXPECT_EQ(MainPicture(0), "Images/skill_slot_bg");
  EXPECT_EQ(EnrollPicture(0), "Images/skill_slot_bg");
  skills->SkillEnrollButton(1);
  EXPECT_EQ(prefs->use_skill02, 9);
  EXPECT_EQ(MainPicture(1), Picture(9));
  // Placing is kept with the next save, not saved by itself.
  EXPECT_FALSE(Saved());
}

TEST_F(SkillWindowTest, AnUnlearnedSkillOpensTheEnrollDialogAndAnotherSkillReplacesTheButtonsOwn) {
  Skill(9).level = 1;
  Skill(15).level = 2;
  prefs->use_skill03 = 9;
  Show();
  EXPECT_EQ(MainPicture(2), Picture(9));  // drawn from the stored setting
  // Skill 12 was given no level, so the dialog opens and button 3 keeps skill 9.
  skills->SelectItem(12);
  skills->SkillEnrollButton(2);
  EXPECT_TRUE(enroll_dialog->activeSelf());
  EXPECT_EQ(prefs->use_skill03, 9);
  skills->SelectItem(15);
  // No removal is needed first: a learned skill simply takes the place of the one on the button.
  skills->SkillEnrollButton(2);
  EXPECT_EQ(prefs->use_skill03, 15);
  EXPECT_EQ(MainPicture(2), Picture(15));
}

TEST_F(SkillWindowTest, PlacingWithNothingSelectedOrAPassiveSkillDoesNothing) {
  // Learned, so the refusal comes from the skill being passive and not from a missing level.
  Skill(3).level = 5;
  prefs->use_skill01 = 10;
  Show();
  // Showing the window has cleared the selection, so this press has no skill to place.
  skills->SkillEnrollButton(1);
  skills->SelectItem(3);
  skills->SkillEnrollButton(1);
  // The settings cover buttons 0 to 2; an index beyond them has to be ignored as well.
  skills->SkillEnrollButton(7);
  EXPECT_EQ(prefs->use_skill02, -1);
  EXPECT_FALSE(enroll_dialog->activeSelf());
}

}  // namespace
}  // namespace dotori::progression_test
