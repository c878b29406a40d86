/*
 * Checks the PlayerData setters through one table of inputs and stored results, then the figures
 * of a new record and the fixed limits. Each table row carries its own setter and getter, wrapped
 * to work on 64-bit values, so a single loop can serve members of both widths. The setters differ
 * in which ends they clamp, and the table is where those differences are spelled out.
 */
#include "data/player_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dotori {
namespace {

// Input and result are 64-bit so that one type fits all setters. The op text only labels a
// failure; nothing ties it to the function in set, so the two have to be kept in step by hand.
struct ClampCase {
  std::string op;
  std::function<void(PlayerData&, std::int64_t)> set;
  std::function<std::int64_t(const PlayerData&)> get;
  std::int64_t input;
  std::int64_t stored;
};

// The rows show three kinds of setter. Level, total experience, total HP and MP, offence and
// defense are capped above but keep negatives, so SetTotalHP(-1) stores -1. Experience, gold,
// ruby, current HP and current MP are also raised to 0 from below. The remaining ones store their
// input unchanged.
std::vector<ClampCase> ClampCases() {
  auto i32 = [](void (PlayerData::*set)(std::int32_t)) {
    // The narrowing is harmless only while inputs for 32-bit setters fit in 32 bits. The largest
    // one used is 2147483647; anything above it would reach the setter as a different number.
    return [set](PlayerData& p, std::int64_t v) { (p.*set)(static_cast<std::int32_t>(v)); };
  };
  auto i64 = [](void (PlayerData::*set)(std::int64_t)) {
    return [set](PlayerData& p, std::int64_t v) { (p.*set)(v); };
  };
  // The generic parameter accepts a pointer to a member of either width. The braces allow widening
  // to 64 bits but reject a conversion that could lose digits at compile time.
  auto get = [](auto member) { return [member](const PlayerData& p) { return std::int64_t{p.*member}; }; };
  return {
      {"SetLevel", i32(&PlayerData::SetLevel), get(&PlayerData::level), 250, 200},
      {"SetLevel", i32(&PlayerData::SetLevel), get(&PlayerData::level), 200, 200},
      {"SetLevel", i32(&PlayerData::SetLevel), get(&PlayerData::level), 0, 0},
      {"SetLevel", i32(&PlayerData::SetLevel), get(&PlayerData::level), -3, -3},
      {"SetTotalExp", i32(&PlayerData::SetTotalExp), get(&PlayerData::total_exp), 1000000000, 999999999},
      {"SetTotalExp", i32(&PlayerData::SetTotalExp), get(&PlayerData::total_exp), -5, -5},
      {"SetExp", i64(&PlayerData::SetExp), get(&PlayerData::exp), -1, 0},
      {"SetExp", i64(&PlayerData::SetExp), get(&PlayerData::exp), 0, 0},
      {"SetExp", i64(&PlayerData::SetExp), get(&PlayerData::exp), 999999999999, 999999999999},
      {"SetExp", i64(&PlayerData::SetExp), get(&PlayerData::exp), 1000000000000, 999999999999},
      {"SetExp", i64(&PlayerData::SetExp), get(&PlayerData::exp), 5438000000, 5438000000},
      {"SetGold", i64(&PlayerData::SetGold), get(&PlayerData::gold), -100, 0},
      {"SetGold", i64(&PlayerData::SetGold), get(&PlayerData::gold), 1000000000000, 999999999999},
      {"SetGold", i64(&PlayerData::SetGold), get(&PlayerData::gold), 3000000000, 3000000000},
      {"SetRuby", i32(&PlayerData::SetRuby), get(&PlayerData::ruby), -1, 0},
      {"SetRuby", i32(&PlayerData::SetRuby), get(&PlayerData::ruby), 1000000000, 999999999},
      {"SetTotalHP", i32(&PlayerData::SetTotalHP), get(&PlayerData::total_hp), -1, -1},
      {"SetTotalHP", i32(&PlayerData::SetTotalHP), get(&PlayerData::total_hp), 999999999, 999999999},
      {"SetTotalHP", i32(&PlayerData::SetTotalHP), get(&PlayerData::total_hp), 1000000000, 999999999},
      {"SetCurrentHP", i32(&PlayerData::SetCurrentHP), get(&PlayerData::current_hp), -1, 0},
      {"SetCurrentHP", i32(&PlayerData::SetCurrentHP), get(&PlayerData::current_hp), 1000000000, 999999999},
      {"SetTotalMP", i32(&PlayerData::SetTotalMP), get(&PlayerData::total_mp), -7, -7},
      {"SetTotalMP", i32(&PlayerData::SetTotalMP), get(&PlayerData::total_mp), 2147483647, 999999999},
      {"SetCurrentMP", i32(&PlayerData::SetCurrentMP), get(&PlayerData::current_mp), -7, 0},
      {"SetCurrentMP", i32(&PlayerData::SetCurrentMP), get(&PlayerData::current_mp), 1000000000, 999999999},
      {"SetOffencePower", i32(&PlayerData::SetOffencePower), get(&PlayerData::offence_power), -10, -10},
      {"SetOffencePower", i32(&PlayerData::SetOffencePower), get(&PlayerData::offence_power), 1000000000,
       999999999},
      {"SetDefensePower", i32(&PlayerData::SetDefensePower), get(&PlayerData::defense_power), -10, -10},
      {"SetDefensePower", i32(&PlayerData::SetDefensePower), get(&PlayerData::defense_power), 1000000000,
       999999999},
      // The rest store what they are given, even far beyond the caps above.
      {"SetRemainSp", i32(&PlayerData::SetRemainSp), get(&PlayerData::remain_sp), -4, -4},
      {"SetBossDamage", i32(&PlayerData::SetBossDamage), get(&PlayerData::boss_damage), 2147483647, 2147483647},
      {"SetGoldPercent", i32(&PlayerData::SetGoldPercent), get(&PlayerData::gold_percent), -1, -1},
      {"SetPlayerSpeed", i32(&PlayerData::SetPlayerSpeed), get(&PlayerData::player_speed), 900, 900},
      {"SetMyStr", i32(&PlayerData::SetMyStr), get(&PlayerData::my_str), 2000000000, 2000000000},
      {"SetSumStr", i32(&PlayerData::SetSumStr), get(&PlayerData::sum_str), -1, -1},
      {"SetMyDex", i32(&PlayerData::SetMyDex), get(&PlayerData::my_dex), 1001, 1001},
      {"SetSumDex", i32(&PlayerData::SetSumDex), get(&PlayerData::sum_dex), 1000000000, 1000000000},
      {"SetMyLuk", i32(&PlayerData::SetMyLuk), get(&PlayerData::my_luk), -2, -2},
      {"SetSumLuk", i32(&PlayerData::SetSumLuk), get(&PlayerData::sum_luk), 1000000000, 1000000000},
      {"SetSlotCount", i32(&PlayerData::SetSlotCount), get(&PlayerData::slot_count), 132, 132},
  };
}

TEST(PlayerData, SetOperationsClampAsEachOneSays) {
  for (const ClampCase& c : ClampCases()) {
    // A new record for each row keeps one setter's result from affecting the next. It also shows
    // that the current values are not limited by the totals: with total_hp at its starting 100,
    // SetCurrentHP(1000000000) stores 999999999. Callers that want current HP within the total
    // must limit it themselves.
    PlayerData player;
    c.set(player, c.input);
    EXPECT_EQ(c.get(player), c.stored) << c.op << "(" << c.input << ")";
  }
}

TEST(PlayerData, ANewRecordHasTheStartingFigures) {
  // Current HP and MP start equal to their totals, 100 and 50, so a new player begins full.
  // Defense starts at 1 and speed at 100, unlike the other combat and bonus figures, which start
  // at 0.
  const PlayerData p;
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.total_exp, 0);
  EXPECT_EQ(p.exp, 0);
  EXPECT_EQ(p.gold, 0);
  EXPECT_EQ(p.ruby, 0);
  EXPECT_EQ(p.remain_sp, 0);
  EXPECT_EQ(p.total_hp, 100);
  EXPECT_EQ(p.total_mp, 50);
  EXPECT_EQ(p.current_hp, 100);
  EXPECT_EQ(p.current_mp, 50);
  EXPECT_EQ(p.offence_power, 0);
  EXPECT_EQ(p.defense_power, 1);
  EXPECT_EQ(p.boss_damage, 0);
  EXPECT_EQ(p.gold_percent, 0);
  EXPECT_EQ(p.player_speed, 100);
  EXPECT_EQ(p.my_str, 0);
  EXPECT_EQ(p.sum_str, 0);
  EXPECT_EQ(p.my_dex, 0);
  EXPECT_EQ(p.sum_dex, 0);
  EXPECT_EQ(p.my_luk, 0);
  EXPECT_EQ(p.sum_luk, 0);
  EXPECT_EQ(p.slot_count, 12);
}

TEST(PlayerData, MaxLevelIs200WhateverTheStoredLevel) {
  PlayerData p;
  // Writing the member directly bypasses the cap in SetLevel, so the record really holds 250 here.
  // GetMaxLevel must still answer 200, which shows that it does not derive its result from the
  // level.
  p.level = 250;
  EXPECT_EQ(p.GetMaxLevel(), 200);
  p.SetLevel(7);
  EXPECT_EQ(p.GetMaxLevel(), 200);
  EXPECT_EQ(p.GetLevel(), 7);
  // Checked while compiling, so the limits must remain constant expressions. MAX_LONG lies above
  // the 32-bit range, which is why the members capped by it, exp and gold, need 64 bits.
  static_assert(PlayerData::MAX_LEVEL == 200 && PlayerData::MAX_INTEGER == 999999999 &&
                PlayerData::MAX_LONG == 999999999999);
}

}  // namespace
}  // namespace dotori
