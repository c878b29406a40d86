#pragma once

#include <array>

#include "field/field_framing.h"
#include "platform/core/math.h"

namespace dotori::hud_bottom_row {

// The HUD's bottom strip holds one row of buttons over the ground below the floor: the hands'
// controls from the right edge (attack, the three skills, jump, auto-play) and the item buttons
// from the left edge. Offsets are of a button's bottom-right corner from the canvas's.
inline constexpr float kEdgeMargin = 16.0f;
inline constexpr float kBottomMargin = 8.0f;
inline constexpr float kGap = 10.0f;
inline constexpr float kButtonSize = 104.0f;
inline constexpr float kAttackButtonSize = 116.0f;
static_assert(kAttackButtonSize + kBottomMargin <= field_framing::kHudBottomRows);

inline constexpr engine::Vec2 kAttackAt{-kEdgeMargin, -kBottomMargin};
// Right of one another as the keys 1, 2 and 3 run, left of the attack button.
inline constexpr std::array<engine::Vec2, 3> kSkillAt{{
    {-kEdgeMargin - kAttackButtonSize - kGap - 2.0f * (kButtonSize + kGap), -kBottomMargin},
    {-kEdgeMargin - kAttackButtonSize - kGap - (kButtonSize + kGap), -kBottomMargin},
    {-kEdgeMargin - kAttackButtonSize - kGap, -kBottomMargin},
}};
inline constexpr engine::Vec2 kJumpAt{kSkillAt[0].x - kButtonSize - kGap, -kBottomMargin};
inline constexpr engine::Vec2 kAutoAt{kJumpAt.x - kButtonSize - kGap, -kBottomMargin};
// Canvas pixels from the right edge to the left side of the leftmost control.
inline constexpr float kControlsWidth = -kAutoAt.x + kButtonSize;

// The item buttons from the left edge: the magnet, rebirth, the potion slot and the two buffs.
inline constexpr float ItemButtonLeft(int slot) { return kEdgeMargin + static_cast<float>(slot) * (kButtonSize + kGap); }
inline constexpr float kItemButtonsRight = ItemButtonLeft(5) - kGap;

}  // namespace dotori::hud_bottom_row
