#pragma once

#include <cstdint>
#include <string>

namespace dotori {

// A mob kind: scales the strength step it is combined with. Never saved.
struct MobDefaultData {
  std::int32_t code = 1;
  std::string name = "Mob";
  std::string description = "설명";
  float speed = 5.0f;
  float exp_rate = 1.0f;
  float gold_rate = 1.0f;
  float drop_rate = 1.0f;
  float damage_rate = 1.0f;
  float hp_rate = 1.0f;

  bool operator==(const MobDefaultData&) const = default;
};

}  // namespace dotori
