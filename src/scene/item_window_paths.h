/*
 * Holds the object names that the code building the inventory and enchant windows shares with the
 * code that looks their parts up. Each constant is a single path segment, so a lookup joins it to
 * its parent's name with "/" as in the example below.
 */
#pragma once

namespace dotori::item_paths {

// Names inside the inventory and enchant windows' "Content", for scripts and tests:
// "Canvas/Popups/InventoryPopup/Content/EquipButton".
inline constexpr const char* kEquipPageTab = "EquipPageTab";
inline constexpr const char* kItemPageTab = "ItemPageTab";
inline constexpr const char* kSellAllEquipmentButton = "SellAllEquipmentButton";
inline constexpr const char* kSlotList = "SlotList";
inline constexpr const char* kSlotFolder = "Slots";  // under kSlotList; the slots are named "0", "1", ...
inline constexpr const char* kItemName = "ItemName";
inline constexpr const char* kItemInfo = "ItemInfo";
inline constexpr const char* kEquipButton = "EquipButton";
inline constexpr const char* kLockButton = "LockButton";
inline constexpr const char* kEnchantButton = "EnchantButton";
inline constexpr const char* kSellButton01 = "SellButton01";
inline constexpr const char* kSellButton02 = "SellButton02";
inline constexpr const char* kAllSellButton = "AllSellButton";
inline constexpr const char* kUseButton = "UseButton";
inline constexpr const char* kPotionButton = "PotionButton";
// Over the whole window.
inline constexpr const char* kSellDialog = "SellDialog";
// growth_paths has a constant with this name and text too. The namespaces keep the constants
// apart, and the parent window keeps the objects apart.
inline constexpr const char* kAlertDialog = "AlertDialog";
inline constexpr const char* kCancelButton = "CancelButton";
// AddEffectPanels creates this layer and the next under whichever window it is given, so a search
// for either has to start from the right window.
inline constexpr const char* kEffectPanel = "EffectPanel";
inline constexpr const char* kResultPanel = "ResultPanel";
// The enchant window.
inline constexpr const char* kScrollPageTab = "ScrollPageTab";
inline constexpr const char* kCubePageTab = "CubePageTab";
inline constexpr const char* kAddCubePageTab = "AddCubePageTab";
inline constexpr const char* kEquipImage = "EquipImage";
inline constexpr const char* kEquipName = "EquipName";
inline constexpr const char* kEquipInfo = "EquipInfo";
inline constexpr const char* kEnchantItemInfo = "EnchantItemInfo";
inline constexpr const char* kDialog = "Dialog";

}  // namespace dotori::item_paths
