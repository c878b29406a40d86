#pragma once

namespace dotori::clips {

// The game's own sounds ("Sound/<name>.wav") and tunes ("Music/<name>.wav"), as the asset
// sources name them.
inline constexpr const char* kWeaponSwing = "weapon";
inline constexpr const char* kJump = "jump";
inline constexpr const char* kPickUp = "pick";
inline constexpr const char* kPopOpen = "pop_open";
inline constexpr const char* kPopClose = "pop_close";
inline constexpr const char* kClick = "click";
inline constexpr const char* kLevelUp = "levelup";
inline constexpr const char* kEquipOn = "equip_on";
inline constexpr const char* kEquipOff = "equip_off";
inline constexpr const char* kPurchase = "purchase";
inline constexpr const char* kUpgradeSuccess = "upgrade_success";
inline constexpr const char* kUpgradeFail = "upgrade_fail";
inline constexpr const char* kCubeUpgrade = "cube_upgrade";
inline constexpr const char* kCubeRankup = "cube_rankup";
inline constexpr const char* kBuff = "buff";
inline constexpr const char* kHit = "hit";
inline constexpr const char* kRevive = "revive";

// Field tunes by monster band, and the boss fight's.
inline constexpr const char* kFieldBgm[4] = {"bgm01", "bgm02", "bgm03", "bgm04"};
inline constexpr const char* kBossBgm = "bgm_boss";

}  // namespace dotori::clips
