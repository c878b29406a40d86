/*
 * Fills the potential option tables and makes the random draws that go with them. The
 * constructor's order matters: GenerateCubeDict stores copies of the amount arrays, so SetCubeData
 * has to run first, and changing an array later does not change the dictionary. GetRandomStat
 * yields option codes to look up there, and IsUpgradeSuccess reads the separate rate tables.
 */
#include "data/cube_stat_list.h"

#include <cmath>

#include "platform/core/random.h"

namespace dotori {

CubeStatList::CubeStatList() {
  SetCubeData();
  GenerateCubeDict();
  SetCubeUpgradeRate();
}

void CubeStatList::SetCubeData() {
  // The position in each array is the grade, so a flat STR line is worth 5 at grade 0 and 30 at
  // grade 3.
  str_plus = {5, 10, 20, 30};
  str_percent = {3, 6, 10, 15};
  dex_plus = {5, 10, 20, 30};
  dex_percent = {3, 6, 10, 15};
  luk_plus = {5, 10, 20, 30};
  luk_percent = {3, 6, 10, 15};
  all_plus = {3, 6, 12, 20};
  all_percent = {2, 4, 6, 9};
  op_plus = {5, 10, 15, 20};
  op_percent = {3, 6, 9, 12};
  dp_plus = {10, 20, 30, 40};
  dp_percent = {5, 10, 15, 20};
  boss_damage_percent = {6, 12, 20, 30};
  gold_percent = {2, 5, 10, 20};
  hp_plus = {50, 100, 200, 300};
  hp_percent = {5, 10, 15, 20};
  speed = {5, 10, 15, 20};
}

void CubeStatList::GenerateCubeDict() {
  // Both dictionaries need an entry for each code from 1 to OPTION_COUNT, because GetRandomStat
  // can return any of them.
  cube_stat_dict.Add(1, str_plus);
  cube_stat_dict.Add(2, str_percent);
  cube_stat_dict.Add(3, dex_plus);
  cube_stat_dict.Add(4, dex_percent);
  cube_stat_dict.Add(5, luk_plus);
  cube_stat_dict.Add(6, luk_percent);
  cube_stat_dict.Add(7, all_plus);
  cube_stat_dict.Add(8, all_percent);
  cube_stat_dict.Add(9, op_plus);
  cube_stat_dict.Add(10, op_percent);
  cube_stat_dict.Add(11, dp_plus);
  cube_stat_dict.Add(12, dp_percent);
  cube_stat_dict.Add(13, boss_damage_percent);
  cube_stat_dict.Add(14, gold_percent);
  cube_stat_dict.Add(15, hp_plus);
  cube_stat_dict.Add(16, hp_percent);
  cube_stat_dict.Add(17, speed);

  // The last character is the unit printed after the number: a space for a flat amount.
  cube_string_dict.Add(1, "STR ");
  cube_string_dict.Add(2, "STR%");
  cube_string_dict.Add(3, "DEX ");
  cube_string_dict.Add(4, "DEX%");
  cube_string_dict.Add(5, "LUK ");
  cube_string_dict.Add(6, "LUK%");
  cube_string_dict.Add(7, "올스탯 ");
  cube_string_dict.Add(8, "올스탯%");
  cube_string_dict.Add(9, "공격력 ");
  cube_string_dict.Add(10, "공격력%");
  cube_string_dict.Add(11, "방어력 ");
  cube_string_dict.Add(12, "방어력%");
  cube_string_dict.Add(13, "보스 데미지%");
  cube_string_dict.Add(14, "골드 획득량%");
  cube_string_dict.Add(15, "HP ");
  cube_string_dict.Add(16, "HP%");
  cube_string_dict.Add(17, "이동속도%");
}

void CubeStatList::SetCubeUpgradeRate() {
  // Chance in percent to rise from grade 0, 1 and 2, by book 2001 to 2005.
  cube_upgrade_rate01 = {5, 0, 0};
  // A rate of 0 can never succeed, as no draw is below it: this book raises grade 0 at 20 percent,
  // grade 1 at 12, and grade 2 not at all.
  cube_upgrade_rate02 = {20, 12, 0};
  cube_upgrade_rate03 = {25, 15, 3};
  cube_upgrade_rate04 = {30, 20, 5};
  cube_upgrade_rate05 = {27, 15, 3};
}

std::array<std::int32_t, 3> CubeStatList::GetRandomStat(std::int32_t cube_code) const {
  std::array<std::int32_t, 3> lines{};
  for (std::int32_t& line : lines) {
    // The upper bound is exclusive, so the + 1 is what lets option 17 come up.
    line = engine::Random::Range(1, OPTION_COUNT + 1);
    if (cube_code == 2004) {
      // Defence, defence %, HP, HP % and movement speed never come from the best book.
      while (line == 11 || line == 12 || line == 15 || line == 16 || line == 17) {
        // Drawing again, instead of shifting to a neighbouring code, keeps the 12 options that
        // remain equally likely.
        line = engine::Random::Range(1, OPTION_COUNT + 1);
      }
    }
  }
  return lines;
}

bool CubeStatList::IsUpgradeSuccess(std::int32_t cube_code, std::int32_t grade) const {
  const UpgradeRates* rates = nullptr;
  switch (cube_code) {
    case 2001: rates = &cube_upgrade_rate01; break;
    case 2002: rates = &cube_upgrade_rate02; break;
    case 2003: rates = &cube_upgrade_rate03; break;
    case 2004: rates = &cube_upgrade_rate04; break;
    case 2005: rates = &cube_upgrade_rate05; break;
    default: break;
  }
  // Drawn ahead of the checks so that each call uses up one random number; moving it below them
  // would change the sequence later draws see.
  const int draw = engine::Random::Range(0, 100);
  // The rate tables have three entries, so grade 3, the highest, is turned away here before it
  // could index past the end.
  if (rates == nullptr || grade < 0 || grade >= static_cast<std::int32_t>(rates->size())) return false;
  // A rate of 12 succeeds for draws 0 to 11, which is 12 out of 100.
  return draw < (*rates)[static_cast<std::size_t>(grade)];
}

std::int32_t AdditionalPotentialAmount(std::int32_t table_amount) {
  // An odd amount rounds up, 5 to 2.5 and then 3, while 10 gives exactly 5. Halving table amounts
  // of this size is exact in float, so ceil never adds one by mistake.
  return static_cast<std::int32_t>(std::ceil(static_cast<float>(table_amount) * 0.5f));
}

}  // namespace dotori
