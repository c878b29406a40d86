#pragma once

#include <array>
#include <string_view>

namespace dotori {

// The keys of the four records, stored as Base64 text.
inline constexpr std::string_view kPlayerDataKey = "player_data";
inline constexpr std::string_view kInventoryDataKey = "inventory_data";
inline constexpr std::string_view kRecordDataKey = "record_data";
inline constexpr std::string_view kSkillDataKey = "skill_data";

inline constexpr std::array<std::string_view, 4> kRecordKeys{kPlayerDataKey, kInventoryDataKey, kRecordDataKey,
                                                             kSkillDataKey};

}  // namespace dotori
