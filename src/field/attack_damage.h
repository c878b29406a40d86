#pragma once

#include <cstdint>

namespace dotori::attack_damage {

// A hit's roll: a whole number from the offence power up to, not including, twice it (the
// double taken in single precision and truncated). Offence 1 always rolls 1.
int RollOffence(std::int32_t offence_power);

// The roll raised by a skill power in percent: r + r × p / 100, the product exact, the division
// and the sum in single precision, truncated. Figures beyond the int range stop at its top.
int WithSkillPower(int roll, std::int32_t skill_power);

// The skill power of a skill code in the registry; 0 when the registry or the skill is missing.
std::int32_t SkillPower(int skill_code);

}  // namespace dotori::attack_damage
