#pragma once

#include <cstdint>

namespace dotori::mob_numbers {

// Floats become whole numbers by truncation toward zero; a value beyond the integer's range
// stops at its ends (and NaN counts as 0), so an absurd figure can never be undefined.
std::int32_t TruncateToInt32(float value);
std::int64_t TruncateToInt64(float value);

// A level row's figure scaled by one of the kind's rates, in single precision and truncated.
std::int32_t Scaled(std::int32_t value, float rate);

// Contact damage: the roll covers [d, integer part of d × 1.5); what is left after the
// defence, but never less than 1.
std::int32_t ContactRollCeiling(std::int32_t d);
std::int32_t ContactDamage(std::int32_t raw, std::int32_t defense_power);

// The gold roll covers [integer part of gold_rate × g, integer part of g × 1.2 × gold_rate).
std::int32_t GoldRollFloor(std::int32_t g, float gold_rate);
std::int32_t GoldRollCeiling(std::int32_t g, float gold_rate);
// The coin's value with the player's gold bonus in percent: (gold_percent + 100) × R / 100,
// an integer product computed in 64 bits; a coin holds at most the int range.
std::int32_t GoldDropAmount(std::int32_t gold_percent, std::int32_t roll);

// The experience multiplier: each invested DEX point 0.1 %, the potion's rate, each time-attack
// stage 1 %, each rebirth 25 %, summed in single precision in that order.
float ExpMultiplier(std::int32_t my_dex, float exp_rate, std::int32_t time_attack_record,
                    std::int32_t rebirth_count);
// The experience a kill pays: the integer part of M × x.
std::int64_t ExpGain(float multiplier, std::int32_t reward_exp);

}  // namespace dotori::mob_numbers
