#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/player_data.h"
#include "data/record_data.h"

namespace dotori {

inline constexpr std::size_t kStatusTextCount = 24;

// The status window's 24 figures, in the order of its fields, from the records and the two stored
// settings they show: the drop multiplier and the best time-attack stage.
std::array<std::string, kStatusTextCount> StatusTexts(const PlayerData& player, const RecordData& record,
                                                      float drop_rate, std::int32_t time_attack_record);

// A float as its shortest decimal text that reads back as the same float ("2.5", "0.59999996").
std::string ShortestFloatText(float value);
// A float with one decimal, a half rounded away from zero ("0.25" gives "0.3").
std::string OneDecimalText(float value);

}  // namespace dotori
