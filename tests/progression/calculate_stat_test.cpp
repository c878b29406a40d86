/*
 * Checks how a player's totals are worked out from level, invested points, worn equipment and
 * skill powers. The fixture builds a scene with one object that carries both the data and the
 * calculator. A test writes its inputs into that shared data, calls SumAllStat and reads the
 * totals back from the same player record. The expected figures pin down where fractions are cut,
 * where caps apply and how single precision rounds. The last test makes no direct call and lets
 * events set off the calculation.
 */
#include "progression/calculate_stat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/setting_equip_data.h"
#include "data/setting_skill_data.h"
#include "persistence/first_connection_manager.h"
#include "platform/core/scene.h"
#include "progression/invest_stat_point.h"
#include "progression/rebirth_manager.h"
#include "progression/skill_manager.h"

namespace dotori {
namespace {

class CalculateStatTest : public ::testing::Test {
 protected:
  CalculateStatTest() {
    scene.BeginBuild();
    auto& object = scene.CreateObject("DataManager");
    registry = &object.AddComponent<DataManager>();
    object.AddComponent<SettingEquipData>();
    object.AddComponent<SettingSkillData>();
    calculate = &object.AddComponent<CalculateStat>();
    scene.EndBuild();
    // Tests look up equip_dict.at(5001) and the skill_data entries straight after construction, so
    // those tables have to be filled by the time this tick is over.
    scene.Tick(1.0f / 60);
  }

  // Inputs such as my_str and results such as sum_str live in this one record, so a test that
  // loops over cases overwrites the inputs and calculates again before it reads.
  PlayerData& player() { return registry->player_data; }

  // Wears `piece` in the slot of its type; returns it as stored.
  EquipData& Wear(EquipData piece) {
    // The piece is stored first, because the slot holds its position in the list: the third piece
    // stored gets index 2. Callers finish with the returned reference before they wear another
    // piece or replace the inventory, as both change the list it points into.
    InventoryData& inventory = registry->inventory_data;
    inventory.equip_list.push_back(std::move(piece));
    const auto index = static_cast<std::int32_t>(inventory.equip_list.size() - 1);
    EquipData& worn = inventory.equip_list.back();
    worn.is_equip = true;
    switch (worn.type) {
      case 1: inventory.equip_weapon_index = index; break;
      case 2: inventory.equip_head_index = index; break;
      case 3: inventory.equip_shield_index = index; break;
      // Type 4 is the ring, and any type outside 1 to 3 lands in this slot as well.
      default: inventory.equip_ring_index = index; break;
    }
    return worn;
  }

  // An owned ring with no bonuses of its own.
  static EquipData BlankPiece(std::int32_t type = 4) {
    // Option indexes and grades are left as they are by default, so a test sets just the lines it
    // wants to measure.
    EquipData piece;
    piece.code = 5009;
    piece.type = type;
    return piece.DeepCopy();
  }

  engine::Scene scene;
  // Both point to components of the object in the scene above and are set once by the constructor.
  DataManager* registry = nullptr;
  CalculateStat* calculate = nullptr;
};

TEST_F(CalculateStatTest, WorkedExampleFiveStrThenTheFirstWeapon) {
  player().my_str = 5;
  calculate->SumAllStat();
  EXPECT_EQ(player().sum_str, 5);
  // STR only scales attack that is already there: with an ATK of 0 the result stays 0, however
  // high STR is.
  EXPECT_EQ(player().offence_power, 0);
  EXPECT_EQ(player().defense_power, 1);
  EXPECT_EQ(player().total_hp, 100);
  EXPECT_EQ(player().player_speed, 100);

  Wear(registry->equip_dict.at(5001).DeepCopy());
  calculate->SumAllStat();
  // The weapon brings 2 STR of its own, 5 + 2 = 7, and its ATK of 10 times 7 is the 70 in the
  // formula below.
  EXPECT_EQ(player().sum_str, 7);
  // trunc(70 × 0.6 ÷ 100 + 10) = trunc(10.42)
  EXPECT_EQ(player().offence_power, 10);
}

TEST_F(CalculateStatTest, NothingWornFollowsLevelAndDex) {
  struct Case {
    std::int32_t level, my_dex, total_hp, defense_power, player_speed;
  };
  // The rows fit HP = 100 + 20 for each level above 1, DEF = level + level × DEX ÷ 100, and speed
  // = 100 + DEX ÷ 2, with fractions cut. Level 50 with 33 DEX gives 100 + 49 × 20 = 1080, 50 +
  // 16.5 cut to 66, and 100 + 16.5 cut to 116. The 1000 DEX row meets the speed cap of 500, and
  // 799 DEX stops one short of it.
  const std::vector<Case> cases = {
      {1, 0, 100, 1, 100},     {7, 1, 220, 7, 100},       {50, 33, 1080, 66, 116},
      {120, 99, 2480, 238, 149}, {200, 1000, 4080, 2200, 500}, {200, 799, 4080, 1798, 499},
  };
  for (const Case& c : cases) {
    player().level = c.level;
    player().my_dex = c.my_dex;
    calculate->SumAllStat();
    EXPECT_EQ(player().sum_dex, c.my_dex);
    EXPECT_EQ(player().total_hp, c.total_hp) << c.level << "/" << c.my_dex;
    EXPECT_EQ(player().defense_power, c.defense_power) << c.level << "/" << c.my_dex;
    EXPECT_EQ(player().player_speed, c.player_speed) << c.level << "/" << c.my_dex;
  }
}

TEST_F(CalculateStatTest, AdditionalLinesAddTheCeilingOfHalf) {
  struct Case {
    std::int32_t option, grade;
    std::function<std::int32_t(const PlayerData&)> read;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      // 5 → 3
      {1, 0, [](const PlayerData& p) { return p.sum_str; }, 3},
      // 15 → 8: STR% on 100 STR
      {2, 3, [](const PlayerData& p) { return p.sum_str; }, 108},
      // 300 → 150 on top of the 100 HP of level 1
      {15, 3, [](const PlayerData& p) { return p.total_hp; }, 250},
      // 20 → 10
      {17, 3, [](const PlayerData& p) { return p.player_speed; }, 110},
      // 3 → 2
      {7, 0, [](const PlayerData& p) { return p.sum_luk; }, 2},
  };
  for (const Case& c : cases) {
    // A fresh inventory for each case, or the lines of earlier pieces would add to this one.
    registry->inventory_data = InventoryData{};
    // Option 2 is a percentage and needs a base to work on; the flat options start from 0 so that
    // their own value shows.
    player().my_str = c.option == 2 ? 100 : 0;
    EquipData& piece = Wear(BlankPiece());
    piece.additional_potential_grade = c.grade;
    piece.additional_potential_data->option_index = {c.option, 0, 0};
    calculate->SumAllStat();
    EXPECT_EQ(c.read(player()), c.expected) << "option " << c.option << " grade " << c.grade;
  }
}

TEST_F(CalculateStatTest, MainAndAdditionalLinesOfTheSameOption) {
  EquipData& piece = Wear(BlankPiece());
  piece.potential_grade = 1;
  piece.additional_potential_grade = 1;
  piece.potential_data->option_index = {15, 0, 0};
  calculate->SumAllStat();
  EXPECT_EQ(player().total_hp, 100 + 100);
  // Cleared so that the second sum holds the additional line alone: the same option at the same
  // grade gives 100 as a main line and 50 as an additional one.
  piece.potential_data->option_index = {0, 0, 0};
  piece.additional_potential_data->option_index = {15, 0, 0};
  calculate->SumAllStat();
  EXPECT_EQ(player().total_hp, 100 + 50);
}

TEST_F(CalculateStatTest, AllStatsLinesReachAllThree) {
  EquipData& piece = Wear(BlankPiece());
  piece.potential_grade = 2;
  piece.potential_data->option_index = {7, 0, 0};
  calculate->SumAllStat();
  EXPECT_EQ(player().sum_str, 12);
  EXPECT_EQ(player().sum_dex, 12);
  EXPECT_EQ(player().sum_luk, 12);

  piece.potential_grade = 3;
  piece.potential_data->option_index = {8, 0, 0};
  // Three different bases show that each stat takes 9% of itself: 100 + 9, 200 + 18 and 300 + 27.
  player().my_str = 100;
  player().my_dex = 200;
  player().my_luk = 300;
  calculate->SumAllStat();
  EXPECT_EQ(player().sum_str, 109);
  EXPECT_EQ(player().sum_dex, 218);
  EXPECT_EQ(player().sum_luk, 327);
}

TEST_F(CalculateStatTest, AllStatGoesToEachStatOnce) {
  EquipData piece = BlankPiece();
  piece.all_stat = 10;
  piece.stat_luk = 5;
  Wear(piece);
  calculate->SumAllStat();
  // LUK gets its own 5 and the shared 10 once; counting all_stat twice would give 25.
  EXPECT_EQ(player().sum_luk, 15);
  EXPECT_EQ(player().sum_str, 10);
  EXPECT_EQ(player().sum_dex, 10);
}

TEST_F(CalculateStatTest, FourPiecesAndTheirLinesAddUp) {
  for (std::int32_t type = 1; type <= 4; ++type) {
    EquipData piece = BlankPiece(type);
    piece.stat_str = 1;
    piece.all_stat = 2;
    piece.defense_power = 3;
    piece.boss_damage = 4;
    piece.gold_per = 5;
    piece.hp = 6;
    EquipData& worn = Wear(piece);
    // Set on the stored piece after Wear, since Wear takes its argument by value.
    worn.potential_data->option_index = {13, 14, 11};  // boss 6, gold 2, DEF 10 at grade 0
  }
  calculate->SumAllStat();
  // Each piece gives 1 STR of its own and 2 from all_stat, while DEX gets just the 2.
  EXPECT_EQ(player().sum_str, 4 * 3);
  EXPECT_EQ(player().sum_dex, 4 * 2);
  EXPECT_EQ(player().boss_damage, 4 * (4 + 6));
  EXPECT_EQ(player().gold_percent, 4 * (5 + 2));
  // DEF = 1 + 4 × (3 + 10) = 53, then + 53 × sum_dex 8 ÷ 100 = 4
  EXPECT_EQ(player().defense_power, 57);
  EXPECT_EQ(player().total_hp, 100 + 4 * 6);
}

TEST_F(CalculateStatTest, PercentTotalsTruncate) {
  // One percent of 99 is 0.99 and adds nothing, 100 gives exactly 1, and 199 gives 1.99, which
  // adds 1 to make 200. Rounding to nearest would fail the first and third rows.
  struct Case {
    std::int32_t my_str, sum_str;
  };
  // One STR% from an additional all-stats-% line at grade 0 (2 → 1).
  for (const Case& c : std::vector<Case>{{99, 99}, {100, 101}, {199, 200}, {0, 0}}) {
    registry->inventory_data = InventoryData{};
    EquipData& piece = Wear(BlankPiece());
    piece.additional_potential_data->option_index = {8, 0, 0};
    player().my_str = c.my_str;
    calculate->SumAllStat();
    EXPECT_EQ(player().sum_str, c.sum_str) << c.my_str;
  }
}

TEST_F(CalculateStatTest, AttackPercentScalesWithStr) {
  EquipData& piece = Wear(BlankPiece(1));
  piece.potential_grade = 3;
  piece.potential_data->option_index = {9, 10, 0};  // ATK 20, ATK% 12
  // STR raises both the flat ATK and the ATK%. The last part, 32 × 15 ÷ 100, is 4.8, so 36.8 is
  // cut to 36.
  player().my_str = 100;
  calculate->SumAllStat();
  // B = trunc(2000 × 0.6 ÷ 100 + 20) = 32; P = trunc(1200 × 0.3 ÷ 100 + 12) = 15; 32 + 32 × 15 ÷ 100
  EXPECT_EQ(player().offence_power, 36);
}

TEST_F(CalculateStatTest, SkillPowersFeedTheirFigures) {
  // Each skill gets a different power, so a value that reached the wrong total would show. DEF and
  // speed also contain their level 1 bases: 1 + 50 = 51 and 100 + 40 = 140.
  registry->skill_data.at(1).skill_power = 30;
  registry->skill_data.at(2).skill_power = 50;
  registry->skill_data.at(3).skill_power = 40;
  registry->skill_data.at(4).skill_power = 12;
  registry->skill_data.at(6).skill_power = 7;
  registry->skill_data.at(5).skill_power = 1000;  // not a stat
  registry->skill_data.at(7).skill_power = 1000;
  calculate->SumAllStat();
  EXPECT_EQ(player().offence_power, 30);
  EXPECT_EQ(player().defense_power, 51);
  EXPECT_EQ(player().player_speed, 140);
  EXPECT_EQ(player().boss_damage, 12);
  EXPECT_EQ(player().gold_percent, 7);
  EXPECT_EQ(player().total_hp, 100);
}

TEST_F(CalculateStatTest, SpeedNeverExceeds500) {
  registry->skill_data.at(3).skill_power = 40;
  EquipData piece = BlankPiece();
  piece.player_speed = 300;
  EquipData& worn = Wear(piece);
  worn.potential_grade = 3;
  worn.potential_data->option_index = {17, 17, 17};
  // By plain addition the base 100, the skill's 40, the ring's 300 and three lines of 20 already
  // come to 500, so this DEX can only push beyond the cap.
  player().my_dex = 1000;
  calculate->SumAllStat();
  EXPECT_EQ(player().player_speed, 500);
}

TEST_F(CalculateStatTest, AttackTimesStrIsTakenIn64BitsAndSinglePrecision) {
  struct Case {
    std::int32_t atk, my_str, offence_power;
  };
  // These results depend on the float arithmetic itself: the last row would be 129850000 exactly
  // but comes out 16 higher. Working in double precision, or in another order, can change them.
  const std::vector<Case> cases = {
      // 100000 × 30000 = 3e9 does not fit 32 bits (wrapped it would give -7669804). In single
      // precision the sum is 18100002, not the exact 18100000.
      {100000, 30000, 18100002},
      // Within 32 bits, but single precision still rounds 8504800.64 up: exact is 8504800.
      {100000, 14008, 8504801},
      {1000000, 21475, 129850016},
  };
  for (const Case& c : cases) {
    registry->inventory_data = InventoryData{};
    EquipData piece = BlankPiece(1);
    piece.offence_power = c.atk;
    Wear(piece);
    player().my_str = c.my_str;
    calculate->SumAllStat();
    EXPECT_EQ(player().offence_power, c.offence_power) << c.atk << " × " << c.my_str;
  }
}

TEST_F(CalculateStatTest, HugeFiguresFromADamagedSaveStopAtTheCaps) {
  for (std::int32_t type = 1; type <= 4; ++type) {
    // Four pieces of 2000000000 make 8000000000, far beyond 32 bits, so the sums must be held
    // wider and limited only when they are stored.
    EquipData piece = BlankPiece(type);
    piece.offence_power = 2000000000;
    piece.defense_power = 2000000000;
    piece.hp = 2000000000;
    piece.stat_str = 2000000000;
    piece.player_speed = -2000000000;
    Wear(piece);
  }
  player().my_str = 2000000000;
  calculate->SumAllStat();
  EXPECT_EQ(player().offence_power, PlayerData::MAX_INTEGER);
  EXPECT_EQ(player().defense_power, PlayerData::MAX_INTEGER);
  EXPECT_EQ(player().total_hp, PlayerData::MAX_INTEGER);
  EXPECT_EQ(player().sum_str, 2147483647);
  // Speed has its cap of 500 at the top, but downwards it stops only at the 32-bit minimum. That
  // is written as a subtraction because 2147483648 does not fit an int before the minus sign
  // applies.
  EXPECT_EQ(player().player_speed, -2147483647 - 1);
}

TEST_F(CalculateStatTest, DamagedRecordsAreReadSafely) {
  EquipData piece = BlankPiece();
  piece.stat_str = 4;
  EquipData& worn = Wear(piece);
  worn.potential_grade = 9;  // no such grade: its lines count for nothing
  worn.potential_data->option_index = {1, 1, 1};
  worn.additional_potential_data.reset();  // no record at all
  worn.upgrade_option_data.reset();
  worn.additional_potential_grade = -1;
  // The list holds one piece, so 7 lies past its end and -5 before its start; both slots must
  // count as empty.
  registry->inventory_data.equip_head_index = 7;  // no such piece
  registry->inventory_data.equip_shield_index = -5;
  calculate->SumAllStat();
  // Only the unusable parts drop out: the ring's own 4 STR still counts.
  EXPECT_EQ(player().sum_str, 4);
}

TEST_F(CalculateStatTest, CurrentHpIsLeftAlone) {
  // Set above the total on purpose, to show that the calculation does not lower current HP to the
  // new maximum.
  player().current_hp = 900;
  calculate->SumAllStat();
  EXPECT_EQ(player().total_hp, 100);
  EXPECT_EQ(player().current_hp, 900);
}

// The inventory's EquipChange is the fifth; the items' builder connects it.
TEST_F(CalculateStatTest, RecomputesOnEachOfItsFourEventsWhileEnabled) {
  const std::vector<std::pair<std::string, engine::Event<>*>> events = {
      {"SkillManager::SkillAdapt", &SkillManager::SkillAdapt},
      {"InvestStatPoint::InvestStat", &InvestStatPoint::InvestStat},
      {"FirstConnectionManager::InitEquip", &FirstConnectionManager::InitEquip},
      {"RebirthManager::EquipChange", &RebirthManager::EquipChange},
  };
  // The points differ for each event, so a sum left over from the event before cannot pass for a
  // new one.
  std::int32_t points = 0;
  for (const auto& [name, event] : events) {
    player().my_str = ++points;
    event->Raise();
    EXPECT_EQ(player().sum_str, points) << name;
  }
  EXPECT_EQ(FirstConnectionManager::EquipSpriteLoad.HandlerCount(), 0u);

  calculate->SetEnabled(false);
  for (const auto& [name, event] : events) {
    // The events are static and shared by the whole process, so a count of 0 also means that no
    // other listener is still attached.
    EXPECT_EQ(event->HandlerCount(), 0u) << name;
    player().my_str = 99;
    event->Raise();
    // The sum stays at 4, the points of the last event raised while enabled, although my_str is
    // now 99.
    EXPECT_EQ(player().sum_str, points) << name << " while disabled";
  }

  // Switching the component on again has to reconnect its handlers, or the event below would leave
  // the sum at 4.
  calculate->SetEnabled(true);
  InvestStatPoint::InvestStat.Raise();
  EXPECT_EQ(player().sum_str, 99);
}

}  // namespace
}  // namespace dotori
