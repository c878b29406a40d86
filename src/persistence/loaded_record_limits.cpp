/*
 * Brings freshly read records into range before they replace the live ones. Figures are passed
 * back through the record's own setters, so the setters decide the limits, and a field-by-field
 * comparison with a copy taken at the start finds what to log. Worn positions are checked against
 * the list they index. Both functions change the record in place and report nothing to the caller.
 */
#include "persistence/loaded_record_limits.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/log.h"

namespace dotori {
namespace {

void LogChanged(std::string_view field, std::int64_t was, std::int64_t now) {
  engine::Log("save: the loaded " + std::string(field) + " " + std::to_string(was) +
              " is outside what the game keeps; it is now " + std::to_string(now));
}

}  // namespace

void KeepLoadedFiguresInRange(PlayerData& player, std::int32_t max_slot_count) {
  // The copy has to be taken before the first setter runs, because the loop at the end compares
  // against it.
  const PlayerData before = player;
  player.SetLevel(player.GetLevel());
  player.SetTotalExp(player.GetTotalExp());
  player.SetExp(player.GetExp());
  player.SetGold(player.GetGold());
  player.SetRuby(player.GetRuby());
  player.SetRemainSp(player.GetRemainSp());
  player.SetTotalHP(player.GetTotalHP());
  player.SetTotalMP(player.GetTotalMP());
  player.SetCurrentHP(player.GetCurrentHP());
  player.SetCurrentMP(player.GetCurrentMP());
  player.SetOffencePower(player.GetOffencePower());
  player.SetDefensePower(player.GetDefensePower());
  player.SetBossDamage(player.GetBossDamage());
  player.SetGoldPercent(player.GetGoldPercent());
  player.SetPlayerSpeed(player.GetPlayerSpeed());
  player.SetMyStr(player.GetMyStr());
  player.SetSumStr(player.GetSumStr());
  player.SetMyDex(player.GetMyDex());
  player.SetSumDex(player.GetSumDex());
  player.SetMyLuk(player.GetMyLuk());
  player.SetSumLuk(player.GetSumLuk());
  player.SetSlotCount(player.GetSlotCount());
  player.SetLevel(std::max(player.GetLevel(), PlayerData{}.level));
  // std::clamp needs an upper bound no lower than the lower one; MaxSlotCount in the loader never
  // returns less than the starting slot count.
  player.SetSlotCount(std::clamp(player.GetSlotCount(), PlayerData{}.slot_count, max_slot_count));
  ForEachField(player, [&](const auto& field, const auto& value) {
    const auto& was = before.*(field.member);
    if (was != value) LogChanged("player_data." + std::string(field.name), was, value);
  });
}

void KeepWornIndexesValid(InventoryData& inventory) {
  const auto size = static_cast<std::int64_t>(inventory.equip_list.size());
  const std::pair<const char*, std::int32_t*> worn[] = {
      {"equip_weapon_index", &inventory.equip_weapon_index},
      {"equip_head_index", &inventory.equip_head_index},
      {"equip_shield_index", &inventory.equip_shield_index},
      {"equip_ring_index", &inventory.equip_ring_index},
  };
  for (const auto& [name, index] : worn) {
    // With 3 pieces in the list, -1, 0, 1 and 2 stay as they are, while 3 or -2 becomes -1.
    if (*index == -1 || (*index >= 0 && *index < size)) continue;
    LogChanged("inventory_data." + std::string(name), *index, -1);
    *index = -1;
  }
}

}  // namespace dotori
