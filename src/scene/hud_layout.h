#pragma once

#include "field/field_framing.h"
#include "field/hud_bottom_row.h"
#include "platform/core/math.h"

namespace dotori::hud_layout {

// Where the HUD's parts sit on the canvas: all of them inside the top strip or the bottom strip
// the camera keeps free of the field (field_framing), so no part covers a platform, the floor or
// a mob on them.
using engine::Vec2;
namespace row = hud_bottom_row;

inline constexpr float kEdgeMargin = row::kEdgeMargin;
inline constexpr float kTopMargin = 8.0f;

// Top strip, left: the rebirth badge, level and gold over the HP and experience gauges.
inline constexpr Vec2 kStatusAt{kEdgeMargin, kTopMargin};
inline constexpr Vec2 kStatusSize{620.0f, 124.0f};
inline constexpr float kFigureRowHeight = 48.0f;
inline constexpr float kGageWidth = kStatusSize.x;
inline constexpr float kGageHeight = 32.0f;
inline constexpr float kHpGageTop = kFigureRowHeight + 6.0f;
inline constexpr float kExpGageTop = kHpGageTop + kGageHeight + 4.0f;
static_assert(kExpGageTop + kGageHeight <= kStatusSize.y);

// Top strip, right: the menu row, and under it the nickname, the play time and the map's name.
inline constexpr Vec2 kMenuButtonSize{116.0f, 64.0f};
inline constexpr float kMenuButtonGap = 6.0f;
inline constexpr float kMenuRowWidth = 8.0f * kMenuButtonSize.x + 7.0f * kMenuButtonGap;
inline constexpr float kUnderMenuTop = kTopMargin + kMenuButtonSize.y + 6.0f;
inline constexpr Vec2 kMapInfoSize{300.0f, 60.0f};
inline constexpr float kNicknameRight = kEdgeMargin + kMapInfoSize.x + 12.0f;
inline constexpr Vec2 kNicknameSize{360.0f, 30.0f};
inline constexpr Vec2 kPlayTimeSize{360.0f, 30.0f};
static_assert(kUnderMenuTop + kMapInfoSize.y <= field_framing::kHudTopRows);

// Top strip, middle, between the gauges and the menu row: the boss's or target's HP gauge with the
// fight's clock and round under it, and under those the inventory-full notice.
inline constexpr float kMiddleLeft = kStatusAt.x + kStatusSize.x + 8.0f;
inline constexpr float kMiddleRight = 1920.0f - kEdgeMargin - kMenuRowWidth - 8.0f;
inline constexpr float kMiddleWidth = kMiddleRight - kMiddleLeft;
inline constexpr Vec2 kBossGageAt{kMiddleLeft, kTopMargin};
inline constexpr Vec2 kBossGageSize{kMiddleWidth, 26.0f};
inline constexpr float kBossClockTop = kBossGageAt.y + kBossGageSize.y + 4.0f;
inline constexpr Vec2 kBossClockSize{kMiddleWidth * 0.5f, 40.0f};
inline constexpr Vec2 kAlertAt{kMiddleLeft, kBossClockTop + kBossClockSize.y + 4.0f};
inline constexpr Vec2 kAlertSize{kMiddleWidth, 52.0f};
static_assert(kAlertAt.y + kAlertSize.y <= field_framing::kHudTopRows);

// Bottom strip: the item buttons from the left (row::ItemButtonLeft), the experience-bonus lines
// after them, the boss map's exit between those and the controls.
inline constexpr float kBottomButtonTop = 1080.0f - row::kBottomMargin - row::kButtonSize;
inline constexpr float kBonusLeft = row::kItemButtonsRight + 16.0f;
inline constexpr float kBonusWidth = 320.0f;
inline constexpr float kBonusLineHeight = 26.0f;
inline constexpr float kBonusTop = 1080.0f - row::kBottomMargin - 4.0f * kBonusLineHeight;
inline constexpr float kBossExitLeft = kBonusLeft + kBonusWidth + 16.0f;
inline constexpr Vec2 kBossExitSize{1920.0f - row::kControlsWidth - 16.0f - kBossExitLeft, row::kButtonSize};
static_assert(kBossExitSize.x >= 260.0f, "the boss map's exit has no room for its caption");

}  // namespace dotori::hud_layout
