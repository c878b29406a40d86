#pragma once

namespace dotori::ui_art {

// The generated UI pictures the shell's layout uses ("Images/UI/..."); a missing one shows the
// engine's placeholder.
inline constexpr const char* kWindowPanel = "Images/UI/window";
inline constexpr const char* kDialogPanel = "Images/UI/dialog";
inline constexpr const char* kTitleBar = "Images/UI/title_bar";
inline constexpr const char* kCloseButton = "Images/UI/close_button";
inline constexpr const char* kButton = "Images/UI/button";
inline constexpr const char* kHudButton = "Images/UI/hud_button";

// Icons of the HUD buttons that open the feature windows.
inline constexpr const char* kStatusIcon = "Images/UI/Icon/status";
inline constexpr const char* kBossIcon = "Images/UI/Icon/boss";
inline constexpr const char* kMapIcon = "Images/UI/Icon/map";
inline constexpr const char* kShopIcon = "Images/UI/Icon/shop";
inline constexpr const char* kInventoryIcon = "Images/UI/Icon/inventory";
inline constexpr const char* kSettingIcon = "Images/UI/Icon/setting";
inline constexpr const char* kSkillIcon = "Images/UI/Icon/skill";
inline constexpr const char* kAdsIcon = "Images/UI/Icon/ads";

}  // namespace dotori::ui_art
