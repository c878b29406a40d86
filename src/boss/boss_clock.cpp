/*
 * Truncates the seconds to whole minutes and a zero-padded rest, so 125.9 reads as 2 minutes and
 * 05 seconds.
 */
#include "boss/boss_clock.h"

#include <cmath>

#include "field/mob_numbers.h"
#include "platform/core/zero_padded.h"

namespace dotori {

std::string BossClockText(float seconds) {
  const int minutes = mob_numbers::TruncateToInt32(seconds) / 60;
  const int rest = mob_numbers::TruncateToInt32(std::fmod(seconds, 60.0f));
  return std::to_string(minutes) + "분 " + engine::ZeroPadded(rest, 2) + "초";
}

}  // namespace dotori
