#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/ordered_map.h"

namespace dotori {

// The potential option table: for each option code 1 to 17 its label and its amount by grade
// (0 레어, 1 에픽, 2 유니크, 3 레전더리), and the books' grade-up chances. Only constants; every
// user builds its own.
class CubeStatList {
 public:
  using Amounts = std::array<std::int32_t, 4>;
  using UpgradeRates = std::array<std::int32_t, 3>;

  static constexpr std::int32_t OPTION_COUNT = 17;
  static constexpr std::int32_t MAX_GRADE = 3;

  CubeStatList();

  // Three option codes for a book's roll, each drawn on its own from all 17 options (so repeats
  // happen); "겁나좋은 책" (2004) draws again for a line until it is none of 11, 12, 15, 16, 17.
  std::array<std::int32_t, 3> GetRandomStat(std::int32_t cube_code) const;
  // Whether a book raises a set from `grade` (0 to 2): a draw in [0, 99] below the book's rate.
  // Any other code draws too and never succeeds.
  bool IsUpgradeSuccess(std::int32_t cube_code, std::int32_t grade) const;

  Amounts str_plus{};
  Amounts str_percent{};
  Amounts dex_plus{};
  Amounts dex_percent{};
  Amounts luk_plus{};
  Amounts luk_percent{};
  Amounts all_plus{};
  Amounts all_percent{};
  Amounts op_plus{};
  Amounts op_percent{};
  Amounts dp_plus{};
  Amounts dp_percent{};
  Amounts boss_damage_percent{};
  Amounts gold_percent{};
  Amounts hp_plus{};
  Amounts hp_percent{};
  Amounts speed{};
  OrderedMap<std::int32_t, Amounts> cube_stat_dict;
  OrderedMap<std::int32_t, std::string> cube_string_dict;
  UpgradeRates cube_upgrade_rate01{};
  UpgradeRates cube_upgrade_rate02{};
  UpgradeRates cube_upgrade_rate03{};
  UpgradeRates cube_upgrade_rate04{};
  UpgradeRates cube_upgrade_rate05{};

 private:
  void SetCubeData();
  void GenerateCubeDict();
  void SetCubeUpgradeRate();
};

// The amount of an additional potential line: half the table amount, rounded up
// (single-precision half, then the smallest integer not below it: 15 gives 8).
std::int32_t AdditionalPotentialAmount(std::int32_t table_amount);

}  // namespace dotori
