#pragma once

#include <cstdint>

namespace dotori {

// A mob strength step. Each live mob works on its own copy. Never saved.
struct MobLevelData {
  std::int32_t level = 1;
  std::int32_t total_hp = 100;
  std::int32_t remain_hp = 100;
  std::int32_t reward_exp = 10;
  std::int32_t reward_gold = 10;
  std::int32_t damage = 10;

  MobLevelData DeepCopy() const { return *this; }

  bool operator==(const MobLevelData&) const = default;
};

}  // namespace dotori
