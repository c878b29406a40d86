/*
 * Covers rebirth in two steps, as the player meets it: RebirthButton picks an answer and opens
 * either a message or the confirmation, and RebirthOk carries the rebirth out. The button tests
 * fix the order of the refusal rules and show that asking changes no data. The confirmation tests
 * check what is reset, what is kept, how worn pieces are taken off through their stored indexes,
 * and how the raised rebirth count feeds into later level-ups.
 */
#include <string>

#include "progression_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::progression_test {
namespace {

struct RefusalCase {
  const char* name;
  int level;
  int rebirth_count;
  bool boss_mode;
  bool time_attack_mode;
  const char* message;  // nullptr: the confirmation dialog opens
};

class RebirthButtonTest : public ProgressionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RebirthButtonTest, TheFirstRuleThatAppliesAnswersTheButton) {
  const RefusalCase& c = GetParam();
  Player().level = c.level;
  prefs->rebirth_count = c.rebirth_count;
  GameManager::boss_mode = c.boss_mode;
  GameManager::time_attack_mode = c.time_attack_mode;
  rebirth->RebirthButton();
  // A refusal is heard twice, an opened confirmation once.
  EXPECT_EQ(PlayCount(clips::kPopOpen), c.message != nullptr ? 2 : 1);
  if (c.message != nullptr) {
    EXPECT_TRUE(main_dialog->activeSelf());
    EXPECT_EQ(message->text(), c.message);
    EXPECT_FALSE(rebirth_dialog->activeSelf());
  } else {
    EXPECT_FALSE(main_dialog->activeSelf());
    EXPECT_TRUE(rebirth_dialog->activeSelf());
  }
  // The button itself changes nothing.
  EXPECT_EQ(Player().level, c.level);
  EXPECT_EQ(prefs->rebirth_count, c.rebirth_count);
}

// Two cases fix the order of the rules. At level 99 after eight rebirths the level message wins
// over the count message, and at level 200 after eight the count message wins over the last-level
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebirthButtonTest,
    ::testing::Values(RefusalCase{"Level99", 99, 0, false, false, "100레벨부터 환생 가능합니다!"},
                      RefusalCase{"Level99AfterEight", 99, 8, false, false, "100레벨부터 환생 가능합니다!"},
                      RefusalCase{"Level100", 100, 0, false, false, nullptr},
                      RefusalCase{"Level199", 199, 7, false, false, nullptr},
                      RefusalCase{"EightRebirths", 150, 8, false, false, "더이상 환생할 수 없습니다!"},
                      RefusalCase{"EightRebirthsAtTheLastLevel", 200, 8, false, false, "더이상 환생할 수 없습니다!"},
                      RefusalCase{"LastLevel", 200, 0, false, false, "만렙은 환생 못해요!"},
                      RefusalCase{"BossFight", 150, 0, true, false, "사냥터에서만 가능해"},
                      RefusalCase{"TimeAttack", 150, 0, false, true, "사냥터에서만 가능해"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

class RebirthOkTest : public ProgressionTest {
 protected:
  // Wears one piece of each type; the fifth piece stays in the bag.
  void WearFourPieces() {
    InventoryData& inventory = data->inventory_data;
    // List positions matter here: the first four codes land at 0 to 3, which the indexes below
    // name, and 5004 at position 4 is worn by nobody.
    for (const int code : {5001, 5002, 5003, 5009, 5004}) inventory.equip_list.push_back(data->equip_dict.at(code).DeepCopy());
    // Wearing is stored twice, as a flag on the piece and as an index per type, and both have to
    // agree.
    for (std::size_t i = 0; i < 4; ++i) inventory.equip_list[i].is_equip = true;
    inventory.equip_weapon_index = 0;
    inventory.equip_head_index = 1;
    inventory.equip_shield_index = 2;
    inventory.equip_ring_index = 3;
  }
};

TEST_F(RebirthOkTest, ARebirthAtLevel150AfterTwoStartsOverAtLevelOneWithEverythingTakenOff) {
  int equip_changes = 0;
  // The event is static and the handler captures a local by reference, so it must be unsubscribed
  // before this function returns.
  const engine::SubscriptionId id = RebirthManager::EquipChange.Subscribe([&equip_changes] { ++equip_changes; });
  prefs->rebirth_count = 2;
  PlayerData& p = Player();
  p.level = 150;
  p.exp = 123456;
  p.total_exp = 999;
  p.gold = 777;
  p.my_str = 30;
  p.my_dex = 20;
  p.my_luk = 10;
  p.remain_sp = 15;
  p.total_hp = 5000;
  p.current_hp = 10;
  WearFourPieces();
  data->inventory_data.item_dict.Add(1, data->item_dict.at(1).DeepCopy());
  data->skill_data.at(1).level = 3;
  // Opened by hand, as RebirthOk is called without the button; otherwise the closing check at the
  // end would pass by itself.
  rebirth_dialog->SetActive(true);

  rebirth->RebirthOk();
  RebirthManager::EquipChange.Unsubscribe(id);

  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.exp, 0);
  EXPECT_EQ(p.my_str, 0);
  EXPECT_EQ(p.my_dex, 0);
  EXPECT_EQ(p.my_luk, 0);
  EXPECT_EQ(p.remain_sp, 0);
  EXPECT_EQ(p.total_hp, 100);
  EXPECT_EQ(p.current_hp, 100);
  EXPECT_EQ(prefs->rebirth_count, 3);
  const InventoryData& inventory = data->inventory_data;
  // -1 stands for nothing worn; 0 would name the first piece of the list.
  EXPECT_EQ(inventory.equip_weapon_index, -1);
  EXPECT_EQ(inventory.equip_head_index, -1);
  EXPECT_EQ(inventory.equip_shield_index, -1);
  EXPECT_EQ(inventory.equip_ring_index, -1);
  ASSERT_EQ(inventory.equip_list.size(), 5u);
  for (const EquipData& piece : inventory.equip_list) EXPECT_FALSE(piece.is_equip) << piece.code;
  // Kept: gold, the pieces and items, skills, the play records.
  EXPECT_EQ(p.gold, 777);
  EXPECT_EQ(p.total_exp, 999);
  EXPECT_TRUE(inventory.item_dict.ContainsKey(1));
  EXPECT_EQ(data->skill_data.at(1).level, 3);
  EXPECT_EQ(equip_changes, 1);
  // The recomputed figures see nothing worn and no invested points.
  EXPECT_EQ(p.sum_str, 0);
  // With nothing worn and no points, the attack is just skill 1's power, which is read from the
  // kept skill.
  EXPECT_EQ(p.offence_power, data->skill_data.at(1).skill_power);
  EXPECT_TRUE(Saved());
  EXPECT_EQ(PlayCount(clips::kRevive), 1);
  EXPECT_FALSE(rebirth_dialog->activeSelf());
}

// RebirthOk checks the level itself and does not rely on the button having refused first. The
// dialog also stays open.
TEST_F(RebirthOkTest, BelowLevel100TheConfirmationDoesNothing) {
  Player().level = 99;
  Player().exp = 50;
  rebirth_dialog->SetActive(true);
  rebirth->RebirthOk();
  EXPECT_EQ(Player().level, 99);
  EXPECT_EQ(Player().exp, 50);
  EXPECT_EQ(prefs->rebirth_count, 0);
  EXPECT_FALSE(Saved());
  EXPECT_TRUE(rebirth_dialog->activeSelf());
}

TEST_F(RebirthOkTest, AWornIndexThatNamesNoPieceIsClearedWithoutTouchingOthers) {
  WearFourPieces();
  // The list has five pieces, so 40 is out of range and must not be used for access.
  data->inventory_data.equip_ring_index = 40;
  Player().level = 120;
  rebirth->RebirthOk();
  EXPECT_EQ(data->inventory_data.equip_ring_index, -1);
  EXPECT_FALSE(data->inventory_data.equip_list[0].is_equip);
  // The ring keeps its flag because pieces are taken off through the indexes, not by sweeping the
  // list, and no index names this one any more.
  EXPECT_TRUE(data->inventory_data.equip_list[3].is_equip);
}

TEST_F(RebirthOkTest, EachRebirthMakesTheNextLevelUpsRicher) {
  prefs->rebirth_count = 2;
  Player().level = 150;
  rebirth->RebirthOk();
  Player().exp = Requirement(1);
  level_up->LevelUp();
  // The count went from 2 to 3 and the points from 15-style leftovers to 0, so the level-up gives
  // 4 + 3 points and 20 + 30 HP on top of the base 100.
  EXPECT_EQ(Player().remain_sp, 4 + 3);
  EXPECT_EQ(Player().total_hp, 100 + 20 + 30);
}

}  // namespace
}  // namespace dotori::progression_test
