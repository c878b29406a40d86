#pragma once

#include "field/field_layout.h"
#include "platform/render/camera2d.h"
#include "platform/render/canvas_mapping.h"

namespace dotori::field_framing {

// How the field sits on the UI canvas: the camera keeps the floor and every platform, with the
// mobs on them, in the canvas rows the HUD leaves free. The HUD lays itself out inside the two
// strips named here; the layout tests hold both sides to them.

// The canvas's height holds the camera's 10 units of height (see WorldView).
inline constexpr float kCanvasRows = engine::CanvasMapping::kCanvasHeight;
inline constexpr float kViewHalfHeight = engine::Camera2D::kDefaultHalfHeight;
inline constexpr float kRowsPerUnit = kCanvasRows / (2.0f * kViewHalfHeight);

// Everything a mob draws stays this far above its feet: the tallest kind's body (1.4) and the HP
// bar over it (0.3 higher, 0.125 tall).
inline constexpr float kMobReach = 1.8f;
// A strip of the ground's edge stays in view under the floor.
inline constexpr float kGroundShown = 0.05f;
inline constexpr float kLowestShown = field_layout::kFloorTop - kGroundShown;
inline constexpr float kHighestShown = field_layout::kPlatforms[1].top + kMobReach;

// Canvas rows the HUD keeps at the top and at the bottom.
inline constexpr float kHudTopRows = 140.0f;
inline constexpr float kHudBottomRows = 130.0f;

// The character's drawn top above its root (the capsule's top and its hair).
inline constexpr float kCharacterReach = field_layout::kCharacterHalfHeight + 0.3f;

// The camera heights between which the shown range stays clear of both strips.
inline constexpr float kCameraLowestY = kHighestShown - (kCanvasRows * 0.5f - kHudTopRows) / kRowsPerUnit;
inline constexpr float kCameraHighestY = kLowestShown + (kCanvasRows * 0.5f - kHudBottomRows) / kRowsPerUnit;
// Above the framed range the camera rises only so far that the character stays under the top strip.
inline constexpr float kCharacterAboveCamera = (kCanvasRows * 0.5f - kHudTopRows) / kRowsPerUnit - kCharacterReach;

static_assert(kCameraLowestY <= kCameraHighestY, "the HUD's strips leave too little room for the field");

}  // namespace dotori::field_framing
