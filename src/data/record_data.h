/*
 * Collects eleven independent int32 counters, all starting at 0, in one saved record. It has no
 * logic of its own: code that counts an event raises the fields directly, and Fields() exposes
 * them for saving.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/record_fields.h"

namespace dotori {

// Play statistics; each counter only ever grows by one.
struct RecordData {
  std::int32_t play_time = 0;
  std::int32_t mob_kill_count = 0;
  std::int32_t bos_kill_count = 0;
  std::int32_t death_count = 0;
  // Stored on its own, not derived from the four success and fail counters below, so raising one
  // of those leaves this unchanged.
  std::int32_t total_enchant_count = 0;
  std::int32_t success_count_70 = 0;
  std::int32_t fail_count_70 = 0;
  std::int32_t success_count_30 = 0;
  std::int32_t fail_count_30 = 0;
  std::int32_t cube_count = 0;
  std::int32_t rand_box_count = 0;

  bool operator==(const RecordData&) const = default;

  static constexpr std::string_view kRecordName = "RecordData";
  // Each string is the member's name in the save, so spellings such as bos_kill_count are part of
  // the format; renaming only the C++ member leaves the saved name alone.
  static constexpr auto Fields() {
    return std::make_tuple(MakeField("play_time", &RecordData::play_time),
                           MakeField("mob_kill_count", &RecordData::mob_kill_count),
                           MakeField("bos_kill_count", &RecordData::bos_kill_count),
                           MakeField("death_count", &RecordData::death_count),
                           MakeField("total_enchant_count", &RecordData::total_enchant_count),
                           MakeField("success_count_70", &RecordData::success_count_70),
                           MakeField("fail_count_70", &RecordData::fail_count_70),
                           MakeField("success_count_30", &RecordData::success_count_30),
                           MakeField("fail_count_30", &RecordData::fail_count_30),
                           MakeField("cube_count", &RecordData::cube_count),
                           MakeField("rand_box_count", &RecordData::rand_box_count));
  }
};

}  // namespace dotori
