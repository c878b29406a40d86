#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/inventory_data.h"
#include "data/player_data.h"
#include "data/record_data.h"
#include "data/skill_data.h"
#include "platform/nrbf/result.h"

namespace dotori {

template <class T>
using SaveResult = engine::nrbf::Result<T>;

// The library the records are declared in, as the save names it.
inline constexpr std::string_view kRecordLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A record with its saved member list becomes a class of that name with its members in declared
// order; an equipment list is .NET's List<EquipData>, an item or skill map .NET's
// Dictionary<int, T>. The skill map itself is saved as the Dictionary<int, SkillData>.
//
// Reading goes by member name and type only: nothing is created because the stream names a
// type. A class of another name, a missing or extra member, a member of another type, a list
// whose size runs past its items, a null element or a key that appears twice is refused with
// the reason and where it was found.
//
// Record is one of PlayerData, InventoryData, RecordData and SkillMap.
template <class Record>
SaveResult<std::vector<std::uint8_t>> WriteRecordBytes(const Record& record);

template <class Record>
SaveResult<Record> ReadRecordBytes(std::span<const std::uint8_t> bytes);

// A container with more entries than this is refused: one stream can name the same record many
// times, and each mention would become a copy.
inline constexpr std::size_t kMaxContainerEntries = 65536;

}  // namespace dotori
