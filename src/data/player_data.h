/*
 * Keeps the player's numbers in one flat saved record with public fields. Limits live only in some
 * of the setters, so a direct write, or a write through a Fields() member pointer, stores the
 * value unchanged. No setter touches a second field: totals, current values and sums are stored
 * side by side, and the caller keeps them consistent. Equality and Fields() both cover the
 * instance fields and leave out the static limits.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/record_fields.h"

namespace dotori {

// The player's figures and currencies. Other code reads and writes the fields directly; the set
// operations apply the record's own limits.
struct PlayerData {
  static constexpr std::int32_t MAX_LEVEL = 200;
  // Well under the int32 maximum of 2147483647, so adding two capped values gives at most
  // 1999999998, which still fits and reaches the setter intact to be cut back to 999999999.
  static constexpr std::int32_t MAX_INTEGER = 999999999;
  // Too large for an int32, which is why exp and gold, the two fields capped by it, are int64.
  static constexpr std::int64_t MAX_LONG = 999999999999;

  std::int32_t level = 1;
  std::int32_t total_exp = 0;
  std::int64_t exp = 0;
  std::int64_t gold = 0;
  std::int32_t ruby = 0;
  std::int32_t remain_sp = 0;
  // A new record starts full: the current values below equal the totals, 100 of 100 and 50 of 50.
  std::int32_t total_hp = 100;
  std::int32_t total_mp = 50;
  std::int32_t current_hp = 100;
  std::int32_t current_mp = 50;
  std::int32_t offence_power = 0;
  std::int32_t defense_power = 1;
  std::int32_t boss_damage = 0;
  std::int32_t gold_percent = 0;
  std::int32_t player_speed = 100;
  std::int32_t my_str = 0;
  // Stored separately from my_str; changing one does not recompute the other, and the same holds
  // for the dex and luk pairs.
  std::int32_t sum_str = 0;
  std::int32_t my_dex = 0;
  std::int32_t sum_dex = 0;
  std::int32_t my_luk = 0;
  std::int32_t sum_luk = 0;
  std::int32_t slot_count = 12;

  void SetLevel(std::int32_t value);
  void SetTotalExp(std::int32_t value);
  void SetExp(std::int64_t value);
  void SetGold(std::int64_t value);
  void SetRuby(std::int32_t value);
  // The setters with a body here store the value as given, negative numbers included; those
  // defined in player_data.cpp apply a limit.
  void SetRemainSp(std::int32_t value) { remain_sp = value; }
  void SetTotalHP(std::int32_t value);
  void SetCurrentHP(std::int32_t value);
  void SetTotalMP(std::int32_t value);
  void SetCurrentMP(std::int32_t value);
  void SetOffencePower(std::int32_t value);
  void SetDefensePower(std::int32_t value);
  void SetBossDamage(std::int32_t value) { boss_damage = value; }
  void SetGoldPercent(std::int32_t value) { gold_percent = value; }
  void SetPlayerSpeed(std::int32_t value) { player_speed = value; }
  void SetMyStr(std::int32_t value) { my_str = value; }
  void SetSumStr(std::int32_t value) { sum_str = value; }
  void SetMyDex(std::int32_t value) { my_dex = value; }
  void SetSumDex(std::int32_t value) { sum_dex = value; }
  void SetMyLuk(std::int32_t value) { my_luk = value; }
  void SetSumLuk(std::int32_t value) { sum_luk = value; }
  void SetSlotCount(std::int32_t value) { slot_count = value; }

  // The getters return the stored field without applying a limit, so after a direct write of exp =
  // -5, GetExp() returns -5.
  std::int32_t GetLevel() const { return level; }
  std::int32_t GetTotalExp() const { return total_exp; }
  std::int64_t GetExp() const { return exp; }
  std::int64_t GetGold() const { return gold; }
  std::int32_t GetRuby() const { return ruby; }
  std::int32_t GetRemainSp() const { return remain_sp; }
  std::int32_t GetTotalHP() const { return total_hp; }
  std::int32_t GetCurrentHP() const { return current_hp; }
  std::int32_t GetTotalMP() const { return total_mp; }
  std::int32_t GetCurrentMP() const { return current_mp; }
  std::int32_t GetOffencePower() const { return offence_power; }
  std::int32_t GetDefensePower() const { return defense_power; }
  std::int32_t GetBossDamage() const { return boss_damage; }
  std::int32_t GetGoldPercent() const { return gold_percent; }
  std::int32_t GetPlayerSpeed() const { return player_speed; }
  std::int32_t GetMyStr() const { return my_str; }
  std::int32_t GetSumStr() const { return sum_str; }
  std::int32_t GetMyDex() const { return my_dex; }
  std::int32_t GetSumDex() const { return sum_dex; }
  std::int32_t GetMyLuk() const { return my_luk; }
  std::int32_t GetSumLuk() const { return sum_luk; }
  std::int32_t GetSlotCount() const { return slot_count; }
  static constexpr std::int32_t GetMaxLevel() { return MAX_LEVEL; }

  bool operator==(const PlayerData&) const = default;

  static constexpr std::string_view kRecordName = "PlayerData";
  // The member pointers refer to the raw fields, so a visitor that assigns through ForEachField
  // bypasses the setters and their caps.
  static constexpr auto Fields() {
    return std::make_tuple(
        MakeField("level", &PlayerData::level), MakeField("total_exp", &PlayerData::total_exp),
        MakeField("exp", &PlayerData::exp), MakeField("gold", &PlayerData::gold),
        MakeField("ruby", &PlayerData::ruby), MakeField("remain_sp", &PlayerData::remain_sp),
        MakeField("total_hp", &PlayerData::total_hp), MakeField("total_mp", &PlayerData::total_mp),
        MakeField("current_hp", &PlayerData::current_hp), MakeField("current_mp", &PlayerData::current_mp),
        MakeField("offence_power", &PlayerData::offence_power),
        MakeField("defense_power", &PlayerData::defense_power),
        MakeField("boss_damage", &PlayerData::boss_damage), MakeField("gold_percent", &PlayerData::gold_percent),
        MakeField("player_speed", &PlayerData::player_speed), MakeField("my_str", &PlayerData::my_str),
        MakeField("sum_str", &PlayerData::sum_str), MakeField("my_dex", &PlayerData::my_dex),
        MakeField("sum_dex", &PlayerData::sum_dex), MakeField("my_luk", &PlayerData::my_luk),
        MakeField("sum_luk", &PlayerData::sum_luk), MakeField("slot_count", &PlayerData::slot_count));
  }
};

}  // namespace dotori
