/*
 * Builds whole saves in memory for the persistence tests: one large and plausible, the other drawn
 * at random. LargeSave copies catalog entries, passes each equipment copy through FillPiece and
 * derives item counts and skill levels from position or code, while RandomSave draws its pieces
 * and items directly and takes only the skills from their setter. Each call seeds its own
 * generator and hands it on by reference, so the order of the draws is part of the result: a draw
 * added or moved changes what the same seed gives afterwards. Callers then assign the four records
 * to a registry or serialize them.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "data/inventory_data.h"
#include "data/player_data.h"
#include "data/record_data.h"
#include "data/setting_equip_data.h"
#include "data/setting_item_data.h"
#include "data/setting_skill_data.h"
#include "data/skill_data.h"

namespace dotori::testing {

// The four records of one save.
struct SaveRecords {
  PlayerData player;
  InventoryData inventory;
  RecordData record;
  SkillMap skills;
};

// Every stat of an owned piece, its grades, its three potential and three additional lines and
// its enchant record set.
inline void FillPiece(EquipData& piece, std::mt19937& rng) {
  // Both bounds are inclusive, and each call advances the caller's generator.
  auto any = [&rng](std::int32_t lo, std::int32_t hi) { return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng); };
  piece.is_lock = any(0, 1) == 1;
  piece.upgrade_count = any(0, 10);
  piece.remain_count = any(0, 10);
  // These five add to what the catalog piece already has, while the counts and grades are
  // overwritten: a base of 50 and a draw of 120 give 170.
  piece.stat_str += any(0, 300);
  piece.stat_dex += any(0, 300);
  piece.stat_luk += any(0, 300);
  piece.offence_power += any(0, 999);
  piece.hp += any(0, 5000);
  piece.potential_grade = any(0, 3);
  piece.additional_potential_grade = any(0, 3);
  // The sub-records are written through without a check, so the piece must arrive with all three
  // present.
  piece.potential_data->option_index = {any(1, 17), any(1, 17), any(1, 17)};
  piece.additional_potential_data->option_index = {any(1, 17), any(1, 17), any(1, 17)};
  EquipUpgradeOptionData& upgrade = *piece.upgrade_option_data;
  upgrade.stat_str = any(0, 100);
  upgrade.stat_dex = any(0, 100);
  upgrade.stat_luk = any(0, 100);
  upgrade.offence_power = any(0, 100);
  upgrade.defense_power = any(0, 100);
  upgrade.boss_damage = any(0, 30);
  upgrade.hp = any(0, 1000);
}

// The largest save the game makes: `pieces` owned pieces of equipment from the catalog, each
// fully enchanted, `item_kinds` item stacks (the catalog's, then more with new codes) and the
// fifteen skills, bought.
inline SaveRecords LargeSave(int pieces = 132, int item_kinds = 132, unsigned seed = 7) {
  std::mt19937 rng(seed);
  OrderedMap<std::int32_t, EquipData> equip_catalog;
  SettingEquipData::SetEquipData(equip_catalog);
  OrderedMap<std::int32_t, ItemData> item_catalog;
  SettingItemData::SetItemData(item_catalog);

  SaveRecords save;
  save.player.level = 200;
  // Experience and gold both exceed 32 bits, so a writer that narrowed them would not give them
  // back.
  save.player.exp = 987654321098;
  save.player.gold = 999999999999;
  save.player.slot_count = 132;
  const auto& codes = equip_catalog.Keys();
  for (int i = 0; i < pieces; ++i) {
    // The index wraps, so any number of pieces can come from a smaller catalog: with 50 codes,
    // piece 120 takes index 20. The deep copy comes first because FillPiece writes into the
    // sub-records.
    EquipData piece = equip_catalog.at(codes[static_cast<std::size_t>(i) % codes.size()]).DeepCopy();
    FillPiece(piece, rng);
    save.inventory.equip_list.push_back(std::move(piece));
  }
  for (int i = 0; i < item_kinds; ++i) {
    const auto& item_codes = item_catalog.Keys();
    ItemData item = item_catalog.at(item_codes[static_cast<std::size_t>(i) % item_codes.size()]).DeepCopy();
    // After the first pass the catalog's codes repeat, yet item_dict is keyed by code, so later
    // stacks get their own: with 10 catalog items, stack 10 becomes 4010.
    if (static_cast<std::size_t>(i) >= item_codes.size()) item.code = 4000 + i;
    item.count = 1 + i * 7;
    save.inventory.item_dict.Add(item.code, std::move(item));
  }
  // The worn flags set below agree with the two indices: piece 0 for the weapon, piece 1 for the
  // ring when there is one.
  save.inventory.equip_weapon_index = 0;
  if (pieces > 1) {
    save.inventory.equip_list[1].is_equip = true;
    save.inventory.equip_ring_index = 1;
  }
  save.inventory.equip_list.front().is_equip = pieces > 0;
  SettingSkillData::SetSkillData(save.skills);
  for (auto& [code, skill] : save.skills) {
    // Skill 15 gets level 45, a figure the inspector test relies on.
    skill.level = code * 3;
    skill.skill_power = skill.level * skill.value;
  }
  save.record.play_time = 6000;
  save.record.mob_kill_count = 123456;
  return save;
}

// Texts with Hangul, an empty one, one with a NUL and one long enough for a two-byte length.
inline std::string RandomText(std::mt19937& rng) {
  // The explicit length 13 keeps the text past its NUL: nine characters, the NUL and three more.
  // The long text is 303 bytes in UTF-8.
  static const std::string kTexts[] = {"", "없음", "도토리 검", std::string("name with\0nul", 13), std::string(300, 'x') + "끝", "STR%"};
  return kTexts[std::uniform_int_distribution<std::size_t>(0, std::size(kTexts) - 1)(rng)];
}

// Records with every field drawn over its whole range.
inline SaveRecords RandomSave(unsigned seed) {
  std::mt19937 rng(seed);
  auto i32 = [&rng] { return static_cast<std::int32_t>(rng()); };
  auto i64 = [&rng] { return static_cast<std::int64_t>((static_cast<std::uint64_t>(rng()) << 32) | rng()); };
  auto flag = [&rng] { return (rng() & 1u) != 0; };
  SaveRecords save;
  ForEachField(save.player, [&](const auto&, auto& value) {
    // The field's own type picks the draw, so 64-bit fields also get values beyond 32 bits.
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::int64_t>) {
      value = i64();
    } else {
      value = i32();
    }
  });
  ForEachField(save.record, [&](const auto&, auto& value) { value = i32(); });
  const int pieces = static_cast<int>(rng() % 40);
  for (int n = 0; n < pieces; ++n) {
    EquipData piece;
    piece.code = i32();
    piece.name = RandomText(rng);
    piece.explain = RandomText(rng);
    piece.is_equip = flag();
    piece.is_lock = flag();
    piece.price = i64();
    piece.level = i32();
    piece.gold_per = i32();
    piece.potential_grade = i32();
    piece.additional_potential_grade = i32();
    // Owned pieces have all three sub-records; catalog-like ones none; a damaged one may mix.
    if (flag()) piece.potential_data = EquipPotentialAbilityData{{i32(), i32(), i32()}};
    // Each sub-record has its own toss, so all eight mixes of present and absent can occur.
    if (flag()) piece.additional_potential_data = EquipPotentialAbilityData{{i32(), i32(), i32()}};
    if (flag()) piece.upgrade_option_data = EquipUpgradeOptionData{i32(), i32(), i32(), i32(), i32(), i32(), i32()};
    save.inventory.equip_list.push_back(std::move(piece));
  }
  const int items = static_cast<int>(rng() % 40);
  for (int n = 0; n < items; ++n) {
    ItemData item;
    item.code = i32();
    // A repeated code is dropped before its other fields are drawn, so the map may hold fewer
    // stacks than `items`.
    if (save.inventory.item_dict.ContainsKey(item.code)) continue;
    item.name = RandomText(rng);
    item.explain = RandomText(rng);
    item.price = i64();
    item.is_sale = flag();
    item.count = i32();
    item.stat_type = SharedIntArray3::Array{i32(), i32(), i32()};
    item.stat_value = SharedIntArray3::Array{i32(), i32(), i32()};
    item.recovery_hp = i32();
    save.inventory.item_dict.Add(item.code, std::move(item));
  }
  // The indices are unrelated to the list's size; they suit round trips, not lookups.
  save.inventory.equip_weapon_index = i32();
  save.inventory.equip_ring_index = i32();
  // The codes and the remaining skill fields stay as the setter gives them; only three fields are
  // drawn.
  SettingSkillData::SetSkillData(save.skills);
  for (auto& [code, skill] : save.skills) {
    skill.level = i32();
    skill.skill_power = i32();
    skill.explain02 = RandomText(rng);
  }
  return save;
}

}  // namespace dotori::testing
