#include "field/attack_damage.h"

#include <limits>

#include "data/data_manager.h"
#include "platform/core/random.h"

namespace dotori::attack_damage {
namespace {

// A float beyond the int range has no int value; the hit stops at the top instead.
int TruncateToInt(float value) {
  constexpr float kTop = 2147483648.0f;  // 2^31, the first float past the int range
  if (!(value < kTop)) return std::numeric_limits<int>::max();
  if (value <= -kTop) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

int RollOffence(std::int32_t offence_power) {
  const int twice = TruncateToInt(2.0f * static_cast<float>(offence_power));
  return engine::Random::Range(offence_power, twice);
}

int WithSkillPower(int roll, std::int32_t skill_power) {
  const std::int64_t product = std::int64_t{roll} * std::int64_t{skill_power};
  const float bonus = static_cast<float>(product) / 100.0f;
  return TruncateToInt(static_cast<float>(roll) + bonus);
}

std::int32_t SkillPower(int skill_code) {
  if (!DataManager::instance) return 0;
  const SkillData* skill = DataManager::instance->skill_data.Find(skill_code);
  return skill != nullptr ? skill->skill_power : 0;
}

}  // namespace dotori::attack_damage
