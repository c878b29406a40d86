#pragma once

namespace engine {
class GameObject;
}

namespace dotori {

// The contents of the status, skill and shop windows, built into their framed windows. The skill
// window also draws its pictures on the field's skill buttons, so the HUD is built first.
void BuildStatusContent(engine::GameObject& window);
void BuildSkillContent(engine::GameObject& window);
void BuildShopContent(engine::GameObject& window);
// The HUD's potion slot (also key D) and the drop and experience buff buttons.
void BuildPotionAndBuffButtons(engine::GameObject& hud);

// Names inside those windows, for scripts and tests.
namespace growth_paths {
inline constexpr const char* kStatUpButtonPrefix = "StatUp";  // StatUp1 (STR), StatUp2, StatUp3
inline constexpr const char* kSpInitButton = "SpInitButton";
inline constexpr const char* kSpInitDialog = "SpInitDialog";
inline constexpr const char* kStatusFieldPrefix = "Field";  // Field00 .. Field23, the figure's text
inline constexpr const char* kRemainSp = "RemainSp";
inline constexpr const char* kSkillList = "SkillList";  // its slots are named by skill code
inline constexpr const char* kUpgradeButton = "UpgradeButton";
inline constexpr const char* kActivePanel = "ActivePanel";
inline constexpr const char* kEnrollButtonPrefix = "Enroll";  // Enroll1 .. Enroll3
inline constexpr const char* kRemoveButtonPrefix = "Remove";  // Remove1 .. Remove3
inline constexpr const char* kAlertDialog = "AlertDialog";
inline constexpr const char* kEnrollDialog = "EnrollDialog";
inline constexpr const char* kUpgradeDialog = "UpgradeDialog";
inline constexpr const char* kSelectName = "SelectName";
inline constexpr const char* kSelectExplain = "SelectExplain";
inline constexpr const char* kGold = "Gold";
inline constexpr const char* kGoodsList = "GoodsList";    // its slots are named by item code
inline constexpr const char* kPageButtonPrefix = "Page";  // Page1, Page2
inline constexpr const char* kPurchaseButton = "PurchaseButton";
inline constexpr const char* kShopDialog = "ShopDialog";
inline constexpr const char* kShopSlotTemplate = "UI/ShopSlot";
inline constexpr const char* kPotionSlot = "PotionSlot";  // under the HUD, beside the buff buttons
inline constexpr const char* kItemIcon = "Icon";
inline constexpr const char* kPotionCount = "Count";
inline constexpr const char* kBuffGage = "Gage";
}  // namespace growth_paths

}  // namespace dotori
