#pragma once

namespace dotori::field_names {

// Scene objects of the field that other parts of the game find by name.
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kModel = "model";
inline constexpr const char* kGroundSensor = "GroundSensor";
inline constexpr const char* kAttackAreas = "Attack Areas";
inline constexpr const char* kMap = "Field Map";
inline constexpr const char* kFloor = "Floor";
inline constexpr const char* kCamera = "Main Camera";
// Spawn points "RespawnPoint00".. under this folder, for the mob spawner.
inline constexpr const char* kRespawnPoints = "Respawn Points";
inline constexpr const char* kRespawnPointPrefix = "RespawnPoint";
// Parents of spawned mobs and of hit and landing effects.
inline constexpr const char* kMobFolder = "Mob Folder";
inline constexpr const char* kEffectFolder = "Effect Folder";
// Parent of the floating damage numbers.
inline constexpr const char* kDamageFloatingFolder = "Damage Floating Folder";
// The auto-play loop's points "Waypoint0".."Waypoint3" under this folder.
inline constexpr const char* kAutoPlayPoints = "Auto Play Points";
inline constexpr const char* kWaypointPrefix = "Waypoint";
// Auto-play's detection zone ahead of the character, under the character.
inline constexpr const char* kAutoAttackZone = "AutoAttackZone";

// The on-screen controls under the HUD object.
inline constexpr const char* kPlayerControls = "PlayerControls";
inline constexpr const char* kJoystick = "Joystick";
inline constexpr const char* kAttackButton = "AttackButton";
inline constexpr const char* kJumpButton = "JumpButton";
// "SkillButton01".."SkillButton03"; each has an "Icon" and a "CoolDown" shade.
inline constexpr const char* kSkillButtonPrefix = "SkillButton";
inline constexpr const char* kButtonIcon = "Icon";
inline constexpr const char* kCoolDownShade = "CoolDown";

}  // namespace dotori::field_names
