#pragma once

namespace dotori {

// The slot templates of the inventory's and the enchant window's grids. A slot is named by the
// window that makes it; its second child is the icon, whose children are, in order, the worn
// marker, the count text and the sealed marker. Its first child marks the selected slot.
inline constexpr const char* kInventorySlotTemplate = "UI/InventorySlot";
inline constexpr const char* kEnchantItemSlotTemplate = "UI/EnchantItemSlot";
inline constexpr float kItemSlotSize = 128.0f;

namespace item_slot {
inline constexpr int kSelectedChild = 0;
inline constexpr int kIconChild = 1;
inline constexpr int kEquippedMarkerChild = 0;
inline constexpr int kCountTextChild = 1;
inline constexpr int kSealedMarkerChild = 2;
}  // namespace item_slot

// Registers both templates (once per run; registering again replaces them).
void RegisterItemSlotTemplates();

}  // namespace dotori
