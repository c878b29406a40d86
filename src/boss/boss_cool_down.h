#pragma once

namespace dotori {

class PrefsDatabase;

namespace boss_cool_down {

inline constexpr int kModeCount = 5;
// Seconds a cleared boss mode stays locked.
inline constexpr int BOSS_COOL = 3600;

// The stored counter of seconds since boss mode `mode` (0..4) was last cleared:
// boss_wait_time for mode 0 .. boss_wait_time5 for mode 4.
float& BossWaitTime(PrefsDatabase& prefs, int mode);
float BossWaitTime(const PrefsDatabase& prefs, int mode);

// Whole minutes left before a mode whose counter reads `counter` opens again, truncated
// toward zero: 59 seconds or less left make 0.
int RemainingMinutes(float counter);

}  // namespace boss_cool_down
}  // namespace dotori
