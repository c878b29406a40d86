#pragma once

#include <string>

namespace dotori {

// The hit effects "Effect/skill_effect00".."10", one per attack type, shown where a hit lands:
// each plays its picture once and then removes itself. Registered once at start.
void RegisterHitEffectTemplates();

inline constexpr int kHitEffectCount = 11;
// How long an effect stays: a little longer than the longest of them plays.
inline constexpr float kHitEffectLife = 0.5f;

// "Effect/skill_effect" + the attack type written with two digits.
std::string HitEffectPath(int type);

}  // namespace dotori
