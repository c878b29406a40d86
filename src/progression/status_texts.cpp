/*
 * Turns player figures, play records and two settings into the finished texts of the status
 * window. StatusTexts derives the bonuses from luck and the drop multiplier, then lists the
 * strings in a fixed order, using the small helpers for number formats. Nothing is stored or
 * changed, so equal input gives equal text.
 */
#include "progression/status_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "shell/my_utils.h"

namespace dotori {
namespace {

std::string Num(std::int64_t value) { return std::to_string(value); }

std::string WithInvested(std::int32_t total, std::int32_t invested) { return Num(total) + " (" + Num(invested) + ")"; }

}  // namespace

std::string ShortestFloatText(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the returned end.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string OneDecimalText(float value) {
  // A float has 24 significant bits, so ten times it is exact in a double and the rounding sees
  // the float's true value.
  const double tenths = std::round(static_cast<double>(value) * 10.0);
  // Room enough for the largest float, which has 39 digits before the point.
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
  return text;
}

std::array<std::string, kStatusTextCount> StatusTexts(const PlayerData& p, const RecordData& r, float drop_rate,
                                                      std::int32_t time_attack_record) {
  // A total luck of 10 and a multiplier of 1.5 give 2.5 + 50 = 52.5 percent.
  const float drop_bonus = static_cast<float>(p.sum_luk) * 0.25f + (drop_rate - 1.0f) * 100.0f;
  // Only invested luck counts here, and the cap is reached at 500 points; evasion below uses total
  // luck and stops at 50 percent, from 1000 on.
  const float enchant_bonus = std::min(static_cast<float>(p.my_luk) * 0.06f, 30.0f);
  float evasion = static_cast<float>(p.sum_luk) * 0.05f;
  if (evasion > 50.0f) evasion = 50.0f;
  // The position decides which field shows a text, so entries must keep their order. Play time is
  // split by 60: 135 shows as 2 hours and 15 minutes.
  return {
      MyUtils::GetThousandCommaText(p.exp),
      Num(p.offence_power),
      Num(p.defense_power),
      "+" + Num(p.boss_damage) + " %",
      Num(p.player_speed) + " %",
      WithInvested(p.sum_str, p.my_str),
      WithInvested(p.sum_dex, p.my_dex),
      WithInvested(p.sum_luk, p.my_luk),
      "+" + Num(p.gold_percent) + " %",
      "+" + ShortestFloatText(drop_bonus) + " %",
      Num(r.play_time / 60) + "시간 " + Num(r.play_time % 60) + "분",
      Num(r.mob_kill_count),
      Num(r.bos_kill_count),
      Num(r.death_count),
      "+" + ShortestFloatText(enchant_bonus) + " %",
      Num(r.total_enchant_count),
      Num(r.success_count_70),
      Num(r.fail_count_70),
      Num(r.success_count_30),
      Num(r.fail_count_30),
      Num(r.cube_count),
      Num(r.rand_box_count) + " 개",
      OneDecimalText(evasion) + " %",
      Num(time_attack_record) + " R",
  };
}

}  // namespace dotori
