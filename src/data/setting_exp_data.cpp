#include "data/setting_exp_data.h"

#include "data/data_manager.h"

namespace dotori {
namespace {

// Levels 1 to 100, ten to a line.
constexpr std::int64_t kExpTable[] = {
    15, 25, 40, 60, 80, 100, 120, 160, 200, 250,
    310, 380, 460, 550, 650, 770, 910, 1090, 1310, 1570,
    1870, 2230, 2650, 3130, 3700, 4300, 5000, 5800, 6700, 7700,
    8800, 10000, 11300, 12700, 14200, 15800, 17500, 19300, 21200, 23200,
    25400, 27800, 30400, 33200, 36200, 39600, 43400, 47600, 52200, 57200,
    63000, 69000, 76000, 84000, 93000, 103000, 115000, 129000, 145000, 163000,
    185000, 211000, 240000, 265000, 290000, 315000, 340000, 365000, 390000, 420000,
    450000, 480000, 510000, 550000, 590000, 630000, 670000, 720000, 780000, 850000,
    930000, 1020000, 1120000, 1240000, 1380000, 1540000, 1720000, 1920000, 2140000, 2380000,
    2640000, 2920000, 3260000, 3660000, 4200000, 4900000, 5800000, 7000000, 8400000, 10000000,
};

constexpr std::int32_t kLastListedLevel = 100;
constexpr std::int32_t kMaxLevel = 200;

}  // namespace

void SettingExpData::Start() {
  if (DataManager* registry = DataManager::instance.get()) SetExpData(registry->exp_dict);
}

void SettingExpData::SetExpData(OrderedMap<std::int32_t, std::int64_t>& exp_dict) {
  std::int32_t level = 1;
  for (const std::int64_t value : kExpTable) exp_dict.Add(level++, value);

  // Beyond the table each level needs a step more than the last, and the step itself grows
  // faster towards the top.
  std::int64_t value = kExpTable[kLastListedLevel - 1];
  std::int64_t step = 3000000;
  for (level = kLastListedLevel + 1; level < kMaxLevel; ++level) {
    value += step;
    exp_dict.Add(level, value);
    if (level < 180) {
      step += 1000000;
    } else if (level < 190) {
      step += 2000000;
    } else {
      step += 4000000;
    }
  }
  // No level follows the last one.
  exp_dict.Add(kMaxLevel, -1);
}

}  // namespace dotori
