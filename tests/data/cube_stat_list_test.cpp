/*
 * Pins the tables that a default-constructed CubeStatList carries and the rule that halves an
 * amount for additional lines. The expected figures are written out by hand, so a changed amount,
 * label or rate has to be changed here as well.
 */
#include "data/cube_stat_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dotori {
namespace {

struct OptionRow {
  std::int32_t code;
  std::string label;
  CubeStatList::Amounts amounts;
};

TEST(CubeStatList, HoldsTheSeventeenOptionsWithLabelsAndAmountsByGrade) {
  const std::vector<OptionRow> table = {
      {1, "STR ", {5, 10, 20, 30}},          {2, "STR%", {3, 6, 10, 15}},
      {3, "DEX ", {5, 10, 20, 30}},          {4, "DEX%", {3, 6, 10, 15}},
      {5, "LUK ", {5, 10, 20, 30}},          {6, "LUK%", {3, 6, 10, 15}},
      {7, "올스탯 ", {3, 6, 12, 20}},        {8, "올스탯%", {2, 4, 6, 9}},
      {9, "공격력 ", {5, 10, 15, 20}},       {10, "공격력%", {3, 6, 9, 12}},
      {11, "방어력 ", {10, 20, 30, 40}},     {12, "방어력%", {5, 10, 15, 20}},
      {13, "보스 데미지%", {6, 12, 20, 30}}, {14, "골드 획득량%", {2, 5, 10, 20}},
      {15, "HP ", {50, 100, 200, 300}},      {16, "HP%", {5, 10, 15, 20}},
      {17, "이동속도%", {5, 10, 15, 20}},
  };
  const CubeStatList cube;
  // The lookups by row below would not notice an eighteenth entry. Equal sizes, together with
  // seventeen distinct codes that are each found, leave no room for an extra one in either
  // dictionary.
  ASSERT_EQ(cube.cube_stat_dict.size(), 17u);
  ASSERT_EQ(cube.cube_string_dict.size(), 17u);
  // The walk must yield 1, 2, 3 up to 17, so the enumeration order is fixed along with the keys.
  std::int32_t expected_key = 1;
  for (const auto& [code, amounts] : cube.cube_stat_dict) EXPECT_EQ(code, expected_key++);
  for (const OptionRow& row : table) {
    EXPECT_EQ(cube.cube_stat_dict.at(row.code), row.amounts) << row.code;
    EXPECT_EQ(cube.cube_string_dict.at(row.code), row.label) << row.code;
  }
  // The named arrays are the map's values.
  EXPECT_EQ(cube.cube_stat_dict.at(8), cube.all_percent);
  EXPECT_EQ(cube.cube_stat_dict.at(17), cube.speed);
}

TEST(CubeStatList, BooksGradeUpChances) {
  const CubeStatList cube;
  EXPECT_EQ(cube.cube_upgrade_rate01, (CubeStatList::UpgradeRates{5, 0, 0}));
  EXPECT_EQ(cube.cube_upgrade_rate02, (CubeStatList::UpgradeRates{20, 12, 0}));
  EXPECT_EQ(cube.cube_upgrade_rate03, (CubeStatList::UpgradeRates{25, 15, 3}));
  EXPECT_EQ(cube.cube_upgrade_rate04, (CubeStatList::UpgradeRates{30, 20, 5}));
  EXPECT_EQ(cube.cube_upgrade_rate05, (CubeStatList::UpgradeRates{27, 15, 3}));
}

TEST(CubeStatList, AdditionalLinesTakeTheCeilingOfHalf) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
      {5, 3}, {15, 8}, {300, 150}, {3, 2}, {20, 10}, {100, 50}, {9, 5}, {2, 1}, {0, 0}};
  // An odd amount rounds up: 5 gives 3 and 15 gives 8, where plain integer division would give 2
  // and 7. Zero stays zero.
  for (const auto& [table, half] : cases) EXPECT_EQ(AdditionalPotentialAmount(table), half) << table;
}

}  // namespace
}  // namespace dotori
