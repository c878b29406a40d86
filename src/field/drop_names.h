#pragma once

namespace dotori::drop_names {

// The folder every drop lies under; the magnet scans it.
inline constexpr const char* kDropFolder = "Drop Folder";
// The object that turns kills into drops.
inline constexpr const char* kMobItemDrop = "MobItemDrop";
// The drop object's template.
inline constexpr const char* kDropTemplate = "Item/drop_item";
// The character's pick-up area, a child of "Player".
inline constexpr const char* kItemPickArea = "ItemPickArea";

// What a drop's tag says it is.
inline constexpr const char* kGoldTag = "Gold";
inline constexpr const char* kItemTag = "Item";

}  // namespace dotori::drop_names
