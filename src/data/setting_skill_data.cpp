/*
 * Creates the skill records from a constant table and adds them to the skill map by code. Start
 * fetches the map from the registry, and SetSkillData fills it with records at level 0. Because
 * those records also hold the player's progress, saved progress can be applied only once they
 * exist.
 */
#include "data/setting_skill_data.h"

#include <utility>

#include "data/data_manager.h"

namespace dotori {
namespace {

struct SkillRow {
  std::int32_t code;
  const char* name;
  // The two texts enclose a number, so the trailing space or plus sign matters: skill 1 with 3
  // reads "공격력을 3만큼 증가시킨다."
  const char* explain01;
  const char* explain02;
  std::int32_t max_level;
  std::int32_t default_price;
  std::int32_t Increase_price;
  std::int32_t value;
};

// Skills 1 to 8 are passive, 9 to 15 active attacks.
// code, name, explain01, explain02, max_level, default_price, Increase_price, value
constexpr SkillRow kSkillRows[] = {
    {1, "공격력 강화", "공격력을 ", "만큼 증가시킨다.", 600, 1300, 2500, 3},
    {2, "방어력 강화", "방어력을 ", "만큼 증가시킨다.", 600, 1000, 2000, 5},
    {3, "기동력 강화", "이동속도를 ", "%만큼 증가시킨다.", 40, 750, 1500, 1},
    {4, "보스전 강화", "보스 데미지를 ", "%만큼 증가시킨다.", 300, 50000, 20000, 1},
    {5, "주문서 강화 횟수 증가", "주문서 강화 횟수를 ", "만큼 증가시킨다.", 60, 6000, 20000, 2},
    {6, "골드 획득량 강화", "골드 획득량을 ", "%만큼 증가시킨다.", 80, 3000, 12000, 1},
    {7, "인벤토리 슬롯 확장", "인벤토리를 +3칸(현재 누적 ", "칸) 확장한다.", 40, 8000, 20000, 3},
    {8, "자동 부활", "자동 사냥중에 사망 시, ", "%확률로 자동으로 부활한다.", 40, 500, 1000, 1},
    {9, "평범한 스킬", "전방의 적들을 공격 +", "% 데미지 (HP 5% 소비)", 100, 2000, 1000, 2},
    {10, "화려한 스킬", "좌우의 적들을 공격 +", "% 데미지 (HP 10% 소비)", 100, 200000, 100000, 2},
    {11, "쓸만한 스킬", "좁은 범위의 적들을 지속적으로 공격 +", "% 데미지 (HP 15% 소비)", 100, 1400000, 700000, 1},
    {12, "멋있는 스킬", "넓은 범위의 적들을 공격 +", "% 데미지 (HP 10% 소비)", 100, 1800000, 900000, 3},
    {13, "개사기 스킬", "전방의 적들을 지속적으로 공격 +", "% 데미지 (HP 15% 소비)", 100, 4000000, 2000000, 2},
    {14, "겁나쎈 스킬", "짧은 시간동안 전방의 적들에게 극딜 +", "% 데미지 (HP 20% 소비)", 100, 8000000, 4000000, 6},
    {15, "개쩌는 스킬", "맵 전체의 적들을 공격 +", "% 데미지 (HP 30% 소비)", 100, 20000000, 10000000, 2},
};

}  // namespace

void SettingSkillData::Start() {
  if (DataManager* registry = DataManager::instance.get()) SetSkillData(registry->skill_data);
}

void SettingSkillData::SetSkillData(SkillMap& skill_data) {
  for (const SkillRow& row : kSkillRows) {
    SkillData skill;
    skill.code = row.code;
    skill.name = row.name;
    skill.explain01 = row.explain01;
    skill.explain02 = row.explain02;
    // Replaces the SkillData default of 20; the table ranges from 40 to 600.
    skill.max_level = row.max_level;
    skill.level = 0;
    skill.default_price = row.default_price;
    skill.Increase_price = row.Increase_price;
    skill.value = row.value;
    // While this stays 0, attack_damage::SkillPower returns 0 for the skill and WithSkillPower
    // adds no bonus: a roll of 50 stays 50.
    skill.skill_power = 0;
    skill_data.Add(row.code, std::move(skill));
  }
}

}  // namespace dotori
