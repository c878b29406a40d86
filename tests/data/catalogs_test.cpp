/*
 * Compares the game's data tables with known contents: equipment, items, mob kinds and strengths,
 * experience and skills. The fixture builds a registry, and the tests only read from it through a
 * const reference. Some tests spot-check single rows, while others walk a whole table for rules
 * that must hold in each row. Enumeration order is part of what is checked, so reordering a table
 * breaks tests even when its values stay the same.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "registry_scene.h"

namespace dotori {
namespace {

class Catalogs : public ::testing::Test {
 protected:
  // Must stay declared before r, since members are initialised in declaration order and r is bound
  // to the registry inside world.
  testing::RegistryScene world;
  const DataManager& r = *world.registry;
};

using Lines = std::array<std::int32_t, 3>;

TEST_F(Catalogs, EquipmentHoldsCodes5001To5064OnceEachInTableOrder) {
  ASSERT_EQ(r.equip_dict.size(), 64u);
  // The set sorts the codes and drops duplicates. 64 distinct codes with a lowest of 5001 and a
  // highest of 5064 leave no gaps, so each code in that range occurs exactly once.
  std::set<std::int32_t> codes(r.equip_dict.Keys().begin(), r.equip_dict.Keys().end());
  EXPECT_EQ(codes.size(), 64u);
  EXPECT_EQ(*codes.begin(), 5001);
  EXPECT_EQ(*codes.rbegin(), 5064);
  // Enumeration follows the table, not the codes: weapons, shields, rings, heads.
  const std::vector<std::int32_t>& keys = r.equip_dict.Keys();
  EXPECT_EQ(std::vector<std::int32_t>(keys.begin(), keys.begin() + 4), (std::vector<std::int32_t>{5001, 5004, 5005, 5006}));
  // The codes jump from 5064 back to 5003 here. A table sorted by code would hold 5029 at position
  // 28, so these checks catch an accidental sort.
  EXPECT_EQ(keys[28], 5064);
  EXPECT_EQ(keys[29], 5003);
  EXPECT_EQ(keys[34], 5009);
  EXPECT_EQ(keys[44], 5002);
  EXPECT_EQ(keys[63], 5057);
}

TEST_F(Catalogs, EquipmentSpotRows) {
  const EquipData& basic = r.equip_dict.at(5001);
  EXPECT_EQ(basic.name, "기본칼");
  EXPECT_EQ(basic.explain, "없음");
  EXPECT_EQ(basic.type, 1);
  EXPECT_EQ(basic.level, 1);
  EXPECT_EQ(basic.total_count, 20);
  EXPECT_EQ(basic.remain_count, 20);
  EXPECT_EQ(basic.price, 200);
  EXPECT_EQ(basic.drop_rate, 300);
  EXPECT_EQ(basic.stat_str, 2);
  EXPECT_EQ(basic.offence_power, 10);
  // One sum stands in for eight separate checks. It shows that each bonus is zero as long as none
  // of them is negative.
  EXPECT_EQ(basic.stat_dex + basic.stat_luk + basic.all_stat + basic.defense_power + basic.boss_damage + basic.hp +
                basic.player_speed + basic.gold_per,
            0);
  EXPECT_FALSE(basic.potential_data || basic.additional_potential_data || basic.upgrade_option_data);

  // Every bonus column at once.
  const EquipData& helmet = r.equip_dict.at(5032);
  EXPECT_EQ(helmet.name, "황금 뚝배기");
  EXPECT_EQ(helmet.type, 2);
  EXPECT_EQ(helmet.price, 2000000);
  EXPECT_EQ(helmet.boss_grade, 3);
  EXPECT_EQ(helmet.all_stat, 40);
  EXPECT_EQ(helmet.offence_power, 20);
  EXPECT_EQ(helmet.defense_power, 100);
  EXPECT_EQ(helmet.boss_damage, 20);
  EXPECT_EQ(helmet.hp, 1000);
  EXPECT_EQ(helmet.player_speed, 20);

  const EquipData& ring = r.equip_dict.at(5018);
  EXPECT_EQ(ring.name, "엔티크 링");
  EXPECT_EQ(ring.stat_str, 140);
  EXPECT_EQ(ring.stat_dex, 140);
  EXPECT_EQ(ring.stat_luk, 140);
  EXPECT_EQ(ring.offence_power, 60);
  EXPECT_EQ(ring.defense_power, 50);
  EXPECT_EQ(ring.boss_damage, 30);
  EXPECT_EQ(ring.player_speed, 20);
  // Zero as the ordinary rate and 1 as the boss rate make this ring one that only bosses drop.
  EXPECT_EQ(ring.drop_rate, 0);
  EXPECT_EQ(ring.boss_drop_rate, 1);

  const EquipData& fishing_rod = r.equip_dict.at(5038);
  EXPECT_EQ(fishing_rod.gold_per, 10);
  EXPECT_EQ(r.equip_dict.at(5046).gold_per, 80);
  EXPECT_EQ(r.equip_dict.at(5064).price, 7300000);
  EXPECT_EQ(r.equip_dict.at(5064).hp, 1000);
  EXPECT_EQ(r.equip_dict.at(5049).name, "1.5L 콜라");
}

TEST_F(Catalogs, EquipmentTypesSlotsAndBossGrades) {
  int boss_grade_4 = 0;
  for (const auto& [code, e] : r.equip_dict) {
    EXPECT_EQ(e.code, code);
    EXPECT_GE(e.type, 1);
    EXPECT_LE(e.type, 4);
    // Type 4 is stocked with 10 pieces and the other types with 20. The next check requires that
    // none has been used up yet.
    EXPECT_EQ(e.total_count, e.type == 4 ? 10 : 20) << code;
    EXPECT_EQ(e.remain_count, e.total_count) << code;
    EXPECT_EQ(e.explain, "없음");
    EXPECT_FALSE(e.is_equip || e.is_lock);
    EXPECT_EQ(e.upgrade_count, 0);
    EXPECT_EQ(e.potential_grade + e.additional_potential_grade, 0);
    // The two branches together make this an equivalence: grade 4 appears exactly on equipment of
    // level 100 and above. Adding a high-level row with another grade fails here.
    if (e.boss_grade == 4) {
      ++boss_grade_4;
      EXPECT_GE(e.level, 100) << code;
    } else {
      EXPECT_LT(e.level, 100) << code;
    }
    // Zero means no boss drop and is exempt from the range; other values must lie between 1 and
    // 15.
    if (e.boss_drop_rate != 0) {
      EXPECT_GE(e.boss_drop_rate, 1);
      EXPECT_LE(e.boss_drop_rate, 15);
    }
  }
  EXPECT_EQ(boss_grade_4, 10);
  std::vector<std::int32_t> never_dropped_by_mobs;
  for (const auto& [code, e] : r.equip_dict) {
    if (e.drop_rate == 0) never_dropped_by_mobs.push_back(code);
  }
  // The list is in table order, which is why 5064 comes ahead of 5060 and 5018.
  EXPECT_EQ(never_dropped_by_mobs, (std::vector<std::int32_t>{5046, 5063, 5064, 5060, 5018, 5056, 5057}));
  // This one has neither a mob rate nor a boss rate, so neither kind of drop can yield it.
  EXPECT_EQ(r.equip_dict.at(5046).boss_drop_rate, 0);
}

TEST_F(Catalogs, ItemsHoldTheThirtyOneCodesInTableOrder) {
  // The four code blocks hold 5 + 17 + 5 + 4 = 31 entries, and they are compared in order with the
  // table's keys.
  std::vector<std::int32_t> expected = {1, 2, 3, 4, 5};
  for (std::int32_t c = 1001; c <= 1017; ++c) expected.push_back(c);
  for (std::int32_t c = 2001; c <= 2005; ++c) expected.push_back(c);
  for (std::int32_t c = 3001; c <= 3004; ++c) expected.push_back(c);
  EXPECT_EQ(r.item_dict.Keys(), expected);
  for (const auto& [code, item] : r.item_dict) {
    EXPECT_EQ(item.code, code);
    EXPECT_EQ(item.count, 1) << code;
    EXPECT_FALSE(item.explain.empty()) << code;
  }
}

TEST_F(Catalogs, ItemSpotRows) {
  const ItemData& helmet_scroll = r.item_dict.at(1004);
  EXPECT_EQ(helmet_scroll.name, "뚝배기 주문서 100%");
  // Stat types and values pair up by position. Type 5 with 3 and type 6 with 15 match the two
  // lines of the explanation, defence +3 and HP +15, and a type of 0 marks an unused line.
  EXPECT_EQ(helmet_scroll.stat_type.values(), (Lines{5, 6, 0}));
  EXPECT_EQ(helmet_scroll.stat_value.values(), (Lines{3, 15, 0}));
  EXPECT_EQ(helmet_scroll.explain, "방어력 +3\nHP +15");
  EXPECT_EQ(helmet_scroll.rate, 100);
  // Uses the same numbering as the equipment's type field, where the helmet checked above is also
  // type 2.
  EXPECT_EQ(helmet_scroll.equip_type, 2);

  const ItemData& blue = r.item_dict.at(3);
  EXPECT_EQ(blue.name, "파란 포션");
  EXPECT_EQ(blue.type, 4);
  EXPECT_EQ(blue.price, 1000);
  EXPECT_TRUE(blue.is_sale);
  EXPECT_EQ(blue.drop_rate, 100);
  EXPECT_EQ(blue.boss_drop_rate, 100);
  EXPECT_EQ(blue.recovery_hp, 80);
  // The text repeats the number held in recovery_hp, so the two must be changed together.
  EXPECT_EQ(blue.explain, "체력 +80% 회복");

  const ItemData& weapon_30 = r.item_dict.at(1003);
  EXPECT_FALSE(weapon_30.is_sale);
  EXPECT_EQ(weapon_30.rate, 30);
  EXPECT_EQ(weapon_30.stat_type.values(), (Lines{1, 0, 0}));
  EXPECT_EQ(weapon_30.stat_value.values(), (Lines{8, 0, 0}));

  EXPECT_EQ(r.item_dict.at(1010).stat_type.values(), (Lines{7, 0, 0}));
  EXPECT_EQ(r.item_dict.at(1010).stat_value.values(), (Lines{1, 0, 0}));
  EXPECT_EQ(r.item_dict.at(1010).boss_grade, 1);
  EXPECT_EQ(r.item_dict.at(1013).stat_type.values(), (Lines{10, 0, 0}));
  EXPECT_EQ(r.item_dict.at(1013).price, 500000);
  EXPECT_EQ(r.item_dict.at(1017).stat_value.values(), (Lines{20, 30, 0}));
  EXPECT_EQ(r.item_dict.at(2005).type, 3);
  EXPECT_EQ(r.item_dict.at(4).type, 5);
  EXPECT_FALSE(r.item_dict.at(4).is_sale);
  EXPECT_EQ(r.item_dict.at(4).explain, "8분간 아이템 드롭율 3배(장비 드롭은 적용x,아이템 효과와 중복 적용 가능)");
  EXPECT_EQ(r.item_dict.at(3002).explain,
            "열쇠가 있어야지만 사용 가능합니다. 다양한 아이템중에 하나를 지급합니다.\n(몬스터에게만 드롭됨)\n\n※ "
            "인벤토리에 충분한 공간이 없을 경우 보상 지급이 누락될 수도 있으니 주의하세요!");
  EXPECT_EQ(r.item_dict.at(3003).name, "황금 열쇠");
  EXPECT_EQ(r.item_dict.at(3003).boss_drop_rate, 35);
}

TEST_F(Catalogs, ShopGoodsFollowTheSaleFlags) {
  std::vector<std::int32_t> potions;
  std::vector<std::int32_t> enchant_items;
  for (const auto& [code, item] : r.item_dict) {
    if (!item.is_sale) continue;
    // Items store only a type number; the shop groups are chosen by the name it maps to, so
    // renaming a type would empty its group here.
    const std::string& type_name = r.item_type_dict.at(item.type);
    if (type_name == "포션") potions.push_back(code);
    if (type_name == "주문서" || type_name == "큐브" || type_name == "에디큐브") enchant_items.push_back(code);
  }
  EXPECT_EQ(potions, (std::vector<std::int32_t>{1, 2, 3}));
  // Code 1003 is absent because its sale flag is off, although its neighbours 1001 and 1002 are
  // sold.
  EXPECT_EQ(enchant_items, (std::vector<std::int32_t>{1001, 1002, 1004, 1005, 1007, 1008, 1010, 1011, 1014, 1015,
                                                      1016, 1017, 2001, 2002, 2003, 2005}));
}

TEST_F(Catalogs, MobKinds) {
  ASSERT_EQ(r.mob_default_dict.size(), 15u);
  std::int32_t expected_code = 1;
  for (const auto& [code, mob] : r.mob_default_dict) {
    // The expected code rises with each row, so this checks that codes run from 1 to 15 without
    // gaps and in order.
    EXPECT_EQ(code, expected_code++);
    EXPECT_EQ(mob.code, code);
  }
  const MobDefaultData& blue_spear = r.mob_default_dict.at(5);
  EXPECT_EQ(blue_spear.name, "파란색 창든 고블린");
  EXPECT_EQ(blue_spear.description, "체력이 낮지만 빠르고 아프다.");
  EXPECT_EQ(blue_spear.speed, 5.0f);
  // Floats are compared exactly, so the stored rate must be the same nearest float as the literal
  // and not the result of arithmetic that rounds differently.
  EXPECT_EQ(blue_spear.exp_rate, 1.4f);
  EXPECT_EQ(blue_spear.gold_rate, 0.7f);
  EXPECT_EQ(blue_spear.drop_rate, 0.7f);
  EXPECT_EQ(blue_spear.damage_rate, 1.5f);
  EXPECT_EQ(blue_spear.hp_rate, 0.6f);
  const MobDefaultData& boss = r.mob_default_dict.at(15);
  EXPECT_EQ(boss.name, "고블린 두목");
  EXPECT_EQ(boss.speed, 1.0f);
  EXPECT_EQ(boss.exp_rate, 1.3f);
  EXPECT_EQ(boss.hp_rate, 1.5f);
  EXPECT_EQ(r.mob_default_dict.at(12).drop_rate, 1.5f);
  EXPECT_EQ(r.mob_default_dict.at(13).description, "총을 못쓴다.");
}

TEST_F(Catalogs, MobStrengthSteps) {
  ASSERT_EQ(r.mob_level_list.size(), 17u);
  // The first number is the level and the next two are the remaining and total HP. After the first
  // step, the rows checked here sit at a tenth of their level: index 9 is level 90 and index 16 is
  // level 160.
  EXPECT_EQ(r.mob_level_list[0], (MobLevelData{1, 40, 40, 3, 10, 20}));
  EXPECT_EQ(r.mob_level_list[9], (MobLevelData{90, 31000, 31000, 908, 1020, 4270}));
  EXPECT_EQ(r.mob_level_list[12], (MobLevelData{120, 1400000, 1400000, 2613, 4150, 17500}));
  EXPECT_EQ(r.mob_level_list[16], (MobLevelData{160, 40000000, 40000000, 8000, 8000, 200000}));
  // A step is a starting state, so its remaining HP has to equal its total.
  for (const MobLevelData& step : r.mob_level_list) EXPECT_EQ(step.remain_hp, step.total_hp);
}

TEST_F(Catalogs, ExperienceTable) {
  ASSERT_EQ(r.exp_dict.size(), 200u);
  std::int32_t expected_level = 1;
  for (const auto& [level, value] : r.exp_dict) EXPECT_EQ(level, expected_level++);
  // The amounts need 64 bits: from level 179 at the latest they exceed the 32-bit limit of
  // 2147483647. Level 200 holds -1 in place of an amount, so code that uses this table has to
  // treat the last level apart.
  const std::vector<std::pair<std::int32_t, std::int64_t>> values = {
      {1, 15},           {10, 250},          {11, 310},         {50, 57200},       {64, 265000},
      {91, 2640000},     {99, 8400000},      {100, 10000000},   {101, 13000000},   {102, 17000000},
      {103, 22000000},   {110, 85000000},    {120, 260000000},  {150, 1385000000}, {179, 3328000000},
      {180, 3410000000}, {181, 3494000000},  {190, 4340000000}, {191, 4446000000}, {199, 5438000000},
      {200, -1},
  };
  for (const auto& [level, value] : values) EXPECT_EQ(r.exp_dict.at(level), value) << level;
  // These are differences from the level before, taken around the places where the growth changes.
  // For level 101 it is 13000000 - 10000000 = 3000000, and for level 191 it is 4446000000 -
  // 4340000000 = 106000000.
  const std::vector<std::pair<std::int32_t, std::int64_t>> steps = {
      {101, 3000000},  {179, 81000000},  {180, 82000000},  {181, 84000000},
      {189, 100000000}, {190, 102000000}, {191, 106000000},
  };
  for (const auto& [level, step] : steps) EXPECT_EQ(r.exp_dict.at(level) - r.exp_dict.at(level - 1), step) << level;
}

TEST_F(Catalogs, Skills) {
  ASSERT_EQ(r.skill_data.size(), 15u);
  std::int32_t expected_code = 1;
  for (const auto& [code, skill] : r.skill_data) {
    EXPECT_EQ(code, expected_code++);
    EXPECT_EQ(skill.code, code);
    // The catalogue describes skills nobody has learnt yet, so level and power must be zero in
    // each row.
    EXPECT_EQ(skill.level, 0);
    EXPECT_EQ(skill.skill_power, 0);
  }
  const SkillData& last = r.skill_data.at(15);
  EXPECT_EQ(last.name, "개쩌는 스킬");
  EXPECT_EQ(last.default_price, 20000000);
  EXPECT_EQ(last.Increase_price, 10000000);
  EXPECT_EQ(last.max_level, 100);
  const SkillData& slots = r.skill_data.at(7);
  // The explanation is kept in two halves that read as one sentence around a number, so the
  // trailing space matters. With 6 between them it reads "(현재 누적 6칸)". The +3 in the text repeats
  // the value field checked below.
  EXPECT_EQ(slots.explain01, "인벤토리를 +3칸(현재 누적 ");
  EXPECT_EQ(slots.explain02, "칸) 확장한다.");
  EXPECT_EQ(slots.value, 3);
  const SkillData& attack = r.skill_data.at(1);
  EXPECT_EQ(attack.name, "공격력 강화");
  EXPECT_EQ(attack.max_level, 600);
  EXPECT_EQ(attack.default_price, 1300);
  EXPECT_EQ(attack.Increase_price, 2500);
  EXPECT_EQ(attack.value, 3);
  EXPECT_EQ(r.skill_data.at(14).explain01, "짧은 시간동안 전방의 적들에게 극딜 +");
  EXPECT_EQ(r.skill_data.at(14).value, 6);
}

}  // namespace
}  // namespace dotori
