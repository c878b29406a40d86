#pragma once

namespace dotori::paths {

// Names of the main scene's UI objects. Scripts and tests find them by path, such as
// "Canvas/Popups/InventoryPopup/CloseButton".
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kHud = "Canvas/Hud";
inline constexpr const char* kMenuButtons = "Canvas/Hud/MenuButtons";
inline constexpr const char* kMapInfo = "Canvas/Hud/MapInfo";
inline constexpr const char* kPopups = "Canvas/Popups";
inline constexpr const char* kDialogs = "Canvas/Dialogs";

// Object names inside the canvas.
inline constexpr const char* kHudName = "Hud";
inline constexpr const char* kMenuButtonsName = "MenuButtons";
inline constexpr const char* kMapInfoName = "MapInfo";
inline constexpr const char* kPopupsName = "Popups";
inline constexpr const char* kDialogsName = "Dialogs";

// The HUD buttons that open the feature windows, under kMenuButtons.
inline constexpr const char* kStatusButton = "StatusButton";
inline constexpr const char* kBossButton = "BossButton";
inline constexpr const char* kMapButton = "MapButton";
inline constexpr const char* kShopButton = "ShopButton";
inline constexpr const char* kInventoryButton = "InventoryButton";
inline constexpr const char* kSettingButton = "SettingButton";
inline constexpr const char* kSkillButton = "SkillButton";
inline constexpr const char* kAdsButton = "AdsButton";
// The auto-play button, under kHud (its AutoPlay also serves the time-attack screen's button).
inline constexpr const char* kAutoButton = "AutoButton";
// The boss-map exit, under kHud.
inline constexpr const char* kBossClearButton = "BossClearButton";
// The player's figures, the magnet, the rebirth button and the inventory-full notice, under kHud.
inline constexpr const char* kStatusHud = "StatusHud";
inline constexpr const char* kLevelText = "Level";
inline constexpr const char* kGoldText = "Gold";
inline constexpr const char* kHpGage = "HpGage";
inline constexpr const char* kExpGage = "ExpGage";
inline constexpr const char* kRebirthBadge = "RebirthBadge";
inline constexpr const char* kLevelCaption = "LevelCaption";
inline constexpr const char* kGoldIcon = "GoldIcon";
inline constexpr const char* kNicknameText = "Nickname";
inline constexpr const char* kPlayTimeText = "PlayTime";
// The four experience-bonus lines "Line0" to "Line3", under kHud.
inline constexpr const char* kBonusExpLines = "BonusExp";
// Inside each gauge: the eased fill, the front fill that matches the numbers, the numbers.
inline constexpr const char* kGageFill = "Fill";
inline constexpr const char* kGageFront = "Front";
inline constexpr const char* kGageText = "Text";
inline constexpr const char* kMagnetButton = "MagnetButton";
inline constexpr const char* kCoolDown = "CoolDown";
inline constexpr const char* kRebirthButton = "RebirthButton";
inline constexpr const char* kInventoryFullAlert = "InventoryFullAlert";

// The windows, under kPopups.
inline constexpr const char* kStatusPopup = "StatusPopup";
inline constexpr const char* kBossPopup = "BossPopup";
inline constexpr const char* kMapPopup = "MapPopup";
inline constexpr const char* kShopPopup = "ShopPopup";
inline constexpr const char* kInventoryPopup = "InventoryPopup";
inline constexpr const char* kEnchantPopup = "EnchantPopup";
inline constexpr const char* kSettingPopup = "SettingPopup";
inline constexpr const char* kSkillPopup = "SkillPopup";
inline constexpr const char* kDeathPopup = "DeathPopup";
// The dialogs, under kDialogs, always over the windows.
inline constexpr const char* kTutorialPopup = "TutorialPopup";
inline constexpr const char* kGuidePopup = "GuidePopup";
inline constexpr const char* kMainDialogPopup = "MainDialogPopup";
inline constexpr const char* kReviewPopup = "ReviewPopup";
inline constexpr const char* kAdsDialogPopup = "AdsDialogPopup";
inline constexpr const char* kUpdateDialog = "UpdateDialog";
inline constexpr const char* kSaveProblemDialog = "SaveProblemDialog";
inline constexpr const char* kRebirthDialog = "RebirthDialog";
inline constexpr const char* kQuitDialog = "QuitDialog";
inline constexpr const char* kQuitButton = "QuitButton";
// The loading panel over the HUD for the first seconds of a load, under kCanvas: its tip, gauge
// and percentage.
inline constexpr const char* kLoadingPanel = "LoadingPanel";
inline constexpr const char* kLoadingTip = "Tip";
inline constexpr const char* kLoadingGage = "Gage";
inline constexpr const char* kLoadingPercent = "Percent";
// The tutorial's page picture and text and its page buttons, in its content, and its pictures
// by resource path (the page number "D2" follows).
inline constexpr const char* kTutorialPicture = "Picture";
inline constexpr const char* kTutorialText = "Text";
inline constexpr const char* kBeforeButton = "BeforeButton";
inline constexpr const char* kNextButton = "NextButton";
inline constexpr const char* kTutorialPictures = "Tutorial/tutorial_";
// The guide window's text, in its content; the guide buttons, in the windows they explain.
inline constexpr const char* kGuideText = "Text";
inline constexpr const char* kGuideButton = "GuideButton";
inline constexpr const char* kRandomBoxGuideButton = "RandomBoxGuideButton";
// The rewarded video's clip over everything, and the advertisement dialog's watch button.
inline constexpr const char* kRewardedVideoClip = "RewardedVideoClip";
inline constexpr const char* kWatchButton = "WatchButton";
// The settings window's data reset, and the question it asks first.
inline constexpr const char* kResetDataButton = "ResetDataButton";
inline constexpr const char* kResetDataDialog = "ResetDataDialog";
// The death panel's revival choices, in its content.
inline constexpr const char* kReviveButton = "ReviveButton";
inline constexpr const char* kTalismanButton = "TalismanButton";

// Inside every window.
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kCloseButton = "CloseButton";
// Where the window's own content goes.
inline constexpr const char* kContent = "Content";
// Inside the dialogs.
inline constexpr const char* kMessage = "Message";
inline constexpr const char* kOkButton = "OkButton";

}  // namespace dotori::paths
