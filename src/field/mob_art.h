#pragma once

namespace dotori::mob_art {

// A mob kind's animation table is its template path ("Mob/mob03" reads Mob/mob03.anim.json);
// its pictures are "Mob/mob03/<State>_<n>". The pictures face left and stand on their feet
// (pivot at the bottom middle).
inline constexpr const char* kStandState = "Idle";
inline constexpr const char* kRunState = "Run";
inline constexpr const char* kHitState = "Hit";
inline constexpr const char* kDieState = "Die";
inline constexpr const char* kRunParameter = "is_run";

// The HP bar over every mob: a frame 24 x 4 pixels and its fill 22 x 2, both at 32 pixels a
// unit; the fill shrinks toward its left end.
inline constexpr const char* kHpBarFrame = "Images/UI/mob_hp_bg";
inline constexpr const char* kHpBarFill = "Images/UI/mob_hp_fill";
inline constexpr float kHpBarFillWidth = 22.0f / 32.0f;

}  // namespace dotori::mob_art
