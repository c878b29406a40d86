#pragma once

namespace dotori::field_art {

// Pictures of the map. The demo tiles stand in until the field's own tiles are drawn.
inline constexpr const char* kFloorTile = "Images/Demo/floor";
inline constexpr const char* kFloorFill = "Images/Demo/floor_fill";
inline constexpr const char* kPlatformTile = "Images/Demo/platform";
inline constexpr const char* kBackground = "Images/Demo/background";
// The background picture's width in world units (480 pixels at 27 per unit) and its scale.
inline constexpr float kBackgroundWidth = 480.0f / 27.0f;
inline constexpr float kBackgroundScale = 1.5f;

// The character's pictures: its own table when the assets hold one, else the demo hero's.
inline constexpr const char* kCharacterTable = "Player/player";
inline constexpr const char* kFallbackCharacterTable = "Images/Demo/hero";

// On-screen controls. The buttons that fight share a dark frame with a golden rim.
inline constexpr const char* kJoystickBackground = "Images/UI/slider_knob";
inline constexpr const char* kJoystickHandle = "Images/UI/slider_knob";
inline constexpr const char* kAttackButton = "Images/Hud/action_frame";
inline constexpr const char* kSkillButton = "Images/Hud/action_frame";
// The frame's golden rim, as a share of its side (5 of its 40 drawn units).
inline constexpr float kActionFrameRimShare = 5.0f / 40.0f;
inline constexpr const char* kEmptySkillIcon = "Images/skill_slot_bg";

}  // namespace dotori::field_art
