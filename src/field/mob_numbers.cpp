/*
 * Holds the arithmetic of mob damage, gold and experience as functions without shared state.
 * Floating-point results pass through Truncate and wide integer ones through ToInt32, so results
 * stop at the ends of their range instead of overflowing.
 */
#include "field/mob_numbers.h"

#include <algorithm>
#include <limits>

namespace dotori::mob_numbers {
namespace {

template <class Int>
Int Truncate(float value) {
  // 2^31 and 2^63 are floats exactly: the first values past the range.
  constexpr float kTop = static_cast<float>(std::numeric_limits<Int>::max()) + 1.0f;
  // NaN has to be caught first: it fails every ordered comparison, so the next test would turn it
  // into the maximum.
  if (value != value) return 0;
  if (!(value < kTop)) return std::numeric_limits<Int>::max();
  if (value <= -kTop) return std::numeric_limits<Int>::min();
  return static_cast<Int>(value);
}

std::int32_t ToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t TruncateToInt32(float value) { return Truncate<std::int32_t>(value); }

std::int64_t TruncateToInt64(float value) { return Truncate<std::int64_t>(value); }

std::int32_t Scaled(std::int32_t value, float rate) { return TruncateToInt32(static_cast<float>(value) * rate); }

// 15 gives 22, which makes 21 the highest roll.
std::int32_t ContactRollCeiling(std::int32_t d) { return TruncateToInt32(static_cast<float>(d) * 1.5f); }

std::int32_t ContactDamage(std::int32_t raw, std::int32_t defense_power) {
  // Widened so that a large negative defence cannot overflow the difference.
  const std::int64_t left = std::int64_t{raw} - std::int64_t{defense_power};
  return left > 1 ? ToInt32(left) : 1;
}

std::int32_t GoldRollFloor(std::int32_t g, float gold_rate) { return TruncateToInt32(gold_rate * static_cast<float>(g)); }

std::int32_t GoldRollCeiling(std::int32_t g, float gold_rate) {
  return TruncateToInt32(static_cast<float>(g) * 1.2f * gold_rate);
}

std::int32_t GoldDropAmount(std::int32_t gold_percent, std::int32_t roll) {
  // Multiplying before dividing keeps the fraction: 15 percent on a roll of 7 is 805 / 100, so 8,
  // while dividing first would leave 7.
  return ToInt32((std::int64_t{gold_percent} + 100) * std::int64_t{roll} / 100);
}

float ExpMultiplier(std::int32_t my_dex, float exp_rate, std::int32_t time_attack_record,
                    std::int32_t rebirth_count) {
  // The rebirth product is taken in 64 bits so a damaged stored count cannot overflow it.
  const float rebirths = static_cast<float>(std::int64_t{rebirth_count} * 25);
  // DEX 50, a rate of 1, record 3 and 2 rebirths add 0.05 + 1 + 0.03 + 0.5, about 1.58; a reward
  // of 40 then pays 63.
  return static_cast<float>(my_dex) * 0.1f / 100.0f + exp_rate + static_cast<float>(time_attack_record) / 100.0f +
         rebirths / 100.0f;
}

std::int64_t ExpGain(float multiplier, std::int32_t reward_exp) {
  return TruncateToInt64(multiplier * static_cast<float>(reward_exp));
}

}  // namespace dotori::mob_numbers
