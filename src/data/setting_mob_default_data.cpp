/*
 * Builds the goblin kinds from a constant table and adds them to a map keyed by code. Start looks
 * up the registry and passes its map to SetMobDefaultData, which copies each row into a fresh
 * record. The map must not already hold these codes.
 */
#include "data/setting_mob_default_data.h"

#include <utility>

#include "data/data_manager.h"

namespace dotori {
namespace {

// Codes 1 to 12 combine four colours with three weapons, three codes to a colour. Code 5 is the
// blue spear goblin: blue gives rates 1.4, 0.7 and 0.7, the spear gives speed 5.0, damage 1.5 and
// HP 0.6. Codes 13 to 15 follow no such pattern.
struct MobDefaultRow {
  std::int32_t code;
  const char* name;
  const char* description;
  float speed;
  float exp_rate;
  float gold_rate;
  float drop_rate;
  float damage_rate;
  float hp_rate;
};

// Colour sets the reward rates, the weapon sets speed, damage and HP.
// code, name, description, speed, exp_rate, gold_rate, drop_rate, damage_rate, hp_rate
constexpr MobDefaultRow kMobDefaultRows[] = {
    {1, "초록색 도끼든 고블린", "온순하다.", 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {2, "초록색 창든 고블린", "체력이 낮지만 빠르고 아프다.", 5.0f, 1.0f, 1.0f, 1.0f, 1.5f, 0.6f},
    {3, "초록색 칼든 고블린", "매우 튼튼하지만 약하다.", 1.5f, 1.0f, 1.0f, 1.0f, 0.7f, 1.5f},
    {4, "파란색 도끼든 고블린", "온순하다.", 2.0f, 1.4f, 0.7f, 0.7f, 1.0f, 1.0f},
    {5, "파란색 창든 고블린", "체력이 낮지만 빠르고 아프다.", 5.0f, 1.4f, 0.7f, 0.7f, 1.5f, 0.6f},
    {6, "파란색 칼든 고블린", "매우 튼튼하지만 약하다.", 1.5f, 1.4f, 0.7f, 0.7f, 0.7f, 1.5f},
    {7, "노란색 도끼든 고블린", "온순하다.", 2.0f, 0.7f, 1.5f, 0.7f, 1.0f, 1.0f},
    {8, "노란색 창든 고블린", "체력이 낮지만 빠르고 아프다.", 5.0f, 0.7f, 1.5f, 0.7f, 1.5f, 0.6f},
    {9, "노란색 칼든 고블린", "매우 튼튼하지만 약하다.", 1.5f, 0.7f, 1.5f, 0.7f, 0.7f, 1.5f},
    {10, "빨간색 도끼든 고블린", "온순하다.", 2.0f, 0.7f, 0.7f, 1.5f, 1.0f, 1.0f},
    {11, "빨간색 창든 고블린", "체력이 낮지만 빠르고 아프다.", 5.0f, 0.7f, 0.7f, 1.5f, 1.5f, 0.6f},
    {12, "빨간색 칼든 고블린", "매우 튼튼하지만 약하다.", 1.5f, 0.7f, 0.7f, 1.5f, 0.7f, 1.5f},
    {13, "저격수 고블린", "총을 못쓴다.", 4.0f, 1.0f, 1.0f, 1.0f, 1.5f, 1.0f},
    {14, "마법사 고블린", "마법을 못쓴다.", 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.5f},
    {15, "고블린 두목", "매우 강하다.", 1.0f, 1.3f, 1.3f, 1.3f, 1.3f, 1.5f},
};

}  // namespace

void SettingMobDefaultData::Start() {
  // A missing registry leaves the map untouched and raises no error here.
  if (DataManager* registry = DataManager::instance.get()) SetMobDefaultData(registry->mob_default_dict);
}

void SettingMobDefaultData::SetMobDefaultData(OrderedMap<std::int32_t, MobDefaultData>& mob_default_dict) {
  for (const MobDefaultRow& row : kMobDefaultRows) {
    MobDefaultData mob;
    mob.code = row.code;
    mob.name = row.name;
    mob.description = row.description;
    mob.speed = row.speed;
    mob.exp_rate = row.exp_rate;
    mob.gold_rate = row.gold_rate;
    mob.drop_rate = row.drop_rate;
    mob.damage_rate = row.damage_rate;
    mob.hp_rate = row.hp_rate;
    // Built anew on each pass, so giving up the contents of mob leaves nothing stale for the next
    // row.
    mob_default_dict.Add(row.code, std::move(mob));
  }
}

}  // namespace dotori
