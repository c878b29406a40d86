/*
 * Appends the mob strength steps to a vector, reached through the registry in Start. Position is
 * the only key, so SetMobLevelData needs an empty list: a second call would append another 17
 * entries without complaint.
 */
#include "data/setting_mob_level_data.h"

#include "data/data_manager.h"

namespace dotori {
namespace {

struct MobLevelRow {
  // Not the list index: index 0 is level 1, and from index 1 on the level is ten times the index,
  // so index 16 is level 160.
  std::int32_t level;
  std::int32_t total_hp;
  std::int32_t reward_exp;
  std::int32_t reward_gold;
  std::int32_t damage;
};

// Index 0 to 16. level, total_hp, reward_exp, reward_gold, damage
constexpr MobLevelRow kMobLevelRows[] = {
    {1, 40, 3, 10, 20},
    {10, 100, 7, 20, 40},
    {20, 210, 16, 30, 80},
    {30, 420, 25, 40, 180},
    {40, 900, 53, 70, 370},
    {50, 1900, 109, 130, 580},
    {60, 3600, 217, 250, 960},
    {70, 7500, 443, 410, 1580},
    {80, 15000, 699, 670, 2580},
    {90, 31000, 908, 1020, 4270},
    {100, 85000, 1342, 1840, 6130},
    {110, 270000, 1801, 2870, 9720},
    {120, 1400000, 2613, 4150, 17500},
    {130, 5700000, 3811, 5270, 52000},
    {140, 10000000, 5000, 6000, 70000},
    {150, 20000000, 6500, 7000, 110000},
    {160, 40000000, 8000, 8000, 200000},
};

}  // namespace

void SettingMobLevelData::Start() {
  if (DataManager* registry = DataManager::instance.get()) SetMobLevelData(registry->mob_level_list);
}

void SettingMobLevelData::SetMobLevelData(std::vector<MobLevelData>& mob_level_list) {
  for (const MobLevelRow& row : kMobLevelRows) {
    MobLevelData step;
    step.level = row.level;
    step.total_hp = row.total_hp;
    // A step starts at full health, so both HP fields come from the same column.
    step.remain_hp = row.total_hp;
    step.reward_exp = row.reward_exp;
    step.reward_gold = row.reward_gold;
    step.damage = row.damage;
    mob_level_list.push_back(step);
  }
}

}  // namespace dotori
