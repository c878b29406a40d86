/*
 * Decides what a touched drop is from its tag and its name, which holds an item code or an amount
 * of gold, and moves its worth into the player's data. TakeDrop does the bookkeeping and only
 * reports a result; OnTriggerStay acts on that result by removing the drop, showing the notice or
 * doing nothing. Anything not taken stays in the scene and is tried again while contact lasts.
 */
#include "field/player_item_pick.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "data/data_manager.h"
#include "field/drop_names.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "shell/audio_manager.h"

namespace dotori {
namespace {

using PickResult = PlayerItemPick::PickResult;

// The whole name as a number; nothing when it is not one.
std::optional<std::int32_t> NameNumber(const std::string& name) {
  // "12a", an empty name and a number too large for 32 bits all give nothing. "-5" does parse, so
  // callers have to deal with negative values.
  std::int32_t value = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data(), end, value);
  if (error != std::errc() || stop != end || name.empty()) return std::nullopt;
  return value;
}

bool HasRoom(std::size_t held, std::int32_t slot_count) {
  // The signed 64-bit comparison keeps a negative slot count from turning into a huge unsigned
  // one; it simply means no room.
  return static_cast<std::int64_t>(held) < std::int64_t{slot_count};
}

std::int32_t SkillPower(const DataManager& registry, std::int32_t code) {
  const SkillData* skill = registry.skill_data.Find(code);
  return skill != nullptr ? skill->skill_power : 0;
}

PickResult TakeEquipment(DataManager& registry, std::int32_t code) {
  InventoryData& inventory = registry.inventory_data;
  // Each piece takes its own slot, duplicates included. Room is tested before the code, so a full
  // bag reports Full even for an unknown code.
  if (!HasRoom(inventory.equip_list.size(), registry.player_data.slot_count)) return PickResult::Full;
  const EquipData* entry = registry.equip_dict.Find(code);
  if (entry == nullptr) return PickResult::Left;
  const std::int32_t s = SkillPower(registry, PlayerItemPick::UPGRADE_SLOT_SKILL);
  EquipData piece = entry->DeepCopy();
  // With a skill power of 3 the piece gets 23 slots in total, and its remaining count also rises
  // by 3. Both must grow together, because enchanting compares them.
  piece.total_count = PlayerItemPick::BASE_UPGRADE_SLOTS + s;
  piece.remain_count = entry->remain_count + s;
  inventory.equip_list.push_back(std::move(piece));
  return PickResult::Taken;
}

PickResult TakeItem(DataManager& registry, std::int32_t code) {
  OrderedMap<std::int32_t, ItemData>& items = registry.inventory_data.item_dict;
  if (ItemData* held = items.Find(code)) {
    // Held codes need no free slot.
    if (held->count < std::numeric_limits<std::int32_t>::max()) held->count += 1;
    return PickResult::Taken;
  }
  // Only a code not yet held needs a slot, so a full bag still stacks what it has.
  if (!HasRoom(items.size(), registry.player_data.slot_count)) return PickResult::Full;
  const ItemData* entry = registry.item_dict.Find(code);
  if (entry == nullptr) return PickResult::Left;
  ItemData item = entry->DeepCopy();
  item.count = 1;
  items.Add(code, std::move(item));
  return PickResult::Taken;
}

}  // namespace

PickResult PlayerItemPick::TakeDrop(const engine::GameObject& drop) {
  DataManager* registry = DataManager::instance.get();
  if (registry == nullptr) return PickResult::Left;
  const std::optional<std::int32_t> k = NameNumber(drop.name());
  if (drop.CompareTag(drop_names::kItemTag)) {
    if (!k) return PickResult::Left;
    // 4999 is still an item and 5000 is equipment; negative codes are turned away before the item
    // lookup.
    if (*k > LAST_ITEM_CODE) return TakeEquipment(*registry, *k);
    if (*k < 0) return PickResult::Left;
    return TakeItem(*registry, *k);
  }
  if (drop.CompareTag(drop_names::kGoldTag)) {
    if (!k) return PickResult::Left;
    PlayerData& player = registry->player_data;
    player.SetGold(player.gold + *k);
    return PickResult::Taken;
  }
  return PickResult::Left;
}

void PlayerItemPick::OnTriggerStay(engine::Collider2D& other) {
  engine::GameObject& drop = other.gameObject();
  switch (TakeDrop(drop)) {
    case PickResult::Full:
      if (engine::GameObject* alert = alert_msg.Get()) alert->SetActive(true);
      return;
    case PickResult::Left:
      return;
    case PickResult::Taken:
      // The drop goes only after its worth is stored, so a refused one is never lost.
      drop.Remove();
      if (AudioManager::instance) AudioManager::instance->PlayPickSound();
      return;
  }
}

}  // namespace dotori
