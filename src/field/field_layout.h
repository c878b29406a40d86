#pragma once

#include <array>

#include "platform/core/math.h"

namespace dotori::field_layout {

// The one map shared by the field, the boss arena and the time-attack arena, in world units.
inline constexpr float kFloorTop = -3.8f;
inline constexpr float kLeftEnd = -10.0f;
inline constexpr float kRightEnd = 10.0f;
// Mobs turn at these lines, so spawn points stay strictly between them.
inline constexpr float kMobTurnX = 9.0f;

// A one-way platform: its top and its horizontal extent.
struct PlatformSpan {
  float top;
  float left;
  float right;
};
inline constexpr float kPlatformThickness = 0.25f;
// The lower platform is 2.8 above the floor (a jump lifts about 3.2); the upper ones are 2.8
// above the lower one.
inline constexpr std::array<PlatformSpan, 3> kPlatforms{{
    {-1.0f, -8.0f, 8.0f},
    {1.8f, -6.5f, -1.5f},
    {1.8f, 1.5f, 6.5f},
}};

// The character's capsule, centred on its root; its feet are kCharacterHalfHeight below.
inline constexpr float kCharacterHalfHeight = 0.6f;
inline constexpr float kCharacterWidth = 0.5f;
inline constexpr float kStandingOffset = kCharacterHalfHeight;
inline constexpr engine::Vec2 kCharacterStart{0.0f, kFloorTop + kStandingOffset};

// The auto-play loop: 3 bottom-left, 0 above it on the lower platform, 1 at the platform's right
// end, 2 below 1 on the floor. The character walks until it is within 0.6 of a point, so it stops
// about 0.6 short of 3 and of 1; the points it then rises or drops to (0 and 2) sit 0.3 toward
// where it stops, so it arrives well inside their 0.6 circle.
inline constexpr float kAutoLeftX = -7.0f;
inline constexpr float kAutoRightX = 7.5f;
inline constexpr float kAutoSideShift = 0.3f;
inline constexpr std::array<engine::Vec2, 4> kWaypoints{{
    {kAutoLeftX + kAutoSideShift, -1.0f + kStandingOffset},
    {kAutoRightX, -1.0f + kStandingOffset},
    {kAutoRightX - kAutoSideShift, kFloorTop + kStandingOffset},
    {kAutoLeftX, kFloorTop + kStandingOffset},
}};

// Mob spawn points, a little above the surface they stand on: five on the floor, four on the
// lower platform and two on the upper ones.
inline constexpr float kSpawnHeight = 1.0f;
inline constexpr std::array<engine::Vec2, 11> kSpawnPoints{{
    {-8.0f, kFloorTop + kSpawnHeight},
    {-4.0f, kFloorTop + kSpawnHeight},
    {0.0f, kFloorTop + kSpawnHeight},
    {4.0f, kFloorTop + kSpawnHeight},
    {8.0f, kFloorTop + kSpawnHeight},
    {-6.0f, -1.0f + kSpawnHeight},
    {-2.0f, -1.0f + kSpawnHeight},
    {2.0f, -1.0f + kSpawnHeight},
    {6.0f, -1.0f + kSpawnHeight},
    {-4.0f, 1.8f + kSpawnHeight},
    {4.0f, 1.8f + kSpawnHeight},
}};

}  // namespace dotori::field_layout
