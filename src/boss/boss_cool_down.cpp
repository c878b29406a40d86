#include "boss/boss_cool_down.h"

#include <array>
#include <cstddef>

#include "field/mob_numbers.h"
#include "persistence/prefs_database.h"

namespace dotori::boss_cool_down {
namespace {

constexpr std::array<float PrefsDatabase::*, kModeCount> kCounters{
    &PrefsDatabase::boss_wait_time, &PrefsDatabase::boss_wait_time2, &PrefsDatabase::boss_wait_time3,
    &PrefsDatabase::boss_wait_time4, &PrefsDatabase::boss_wait_time5};

// Callers pass a mode of 0..4; anything else reads mode 0's counter rather than past the table.
std::size_t Slot(int mode) { return mode > 0 && mode < kModeCount ? static_cast<std::size_t>(mode) : 0; }

}  // namespace

float& BossWaitTime(PrefsDatabase& prefs, int mode) { return prefs.*kCounters[Slot(mode)]; }

float BossWaitTime(const PrefsDatabase& prefs, int mode) { return prefs.*kCounters[Slot(mode)]; }

int RemainingMinutes(float counter) {
  return mob_numbers::TruncateToInt32((static_cast<float>(BOSS_COOL) - counter) / 60.0f);
}

}  // namespace dotori::boss_cool_down
