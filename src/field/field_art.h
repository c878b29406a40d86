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
inline constexpr const char* kCharacterTable = "Images/Character/hero";
inline constexpr const char* kFallbackCharacterTable = "Images/Demo/hero";

// The look of each skill's area ("Effect/Skill/skill_area01".."07"), one world unit square,
// stretched over the area and tinted by skill.
inline constexpr const char* kSkillAreaLookPrefix = "Effect/Skill/skill_area";

// On-screen controls.
inline constexpr const char* kJoystickBackground = "Images/UI/joystick_bg";
inline constexpr const char* kJoystickHandle = "Images/UI/joystick_handle";
inline constexpr const char* kAttackButton = "Images/UI/attack_button";
inline constexpr const char* kSkillButton = "Images/UI/skill_button";
inline constexpr const char* kEmptySkillIcon = "Images/skill_slot_bg";

}  // namespace dotori::field_art
