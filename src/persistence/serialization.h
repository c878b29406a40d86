#pragma once

#include <string>
#include <string_view>

#include "persistence/record_format.h"

namespace dotori {

// Converts the four records (PlayerData, InventoryData, RecordData, SkillMap) to and from the
// Base64 text kept in the store, and reads the files an earlier version kept them in. Every
// fault comes back as an error with its reason; nothing here throws.
class Serialization {
 public:
  // The old save files. The leading backslash is part of the name: each file sits in the data
  // folder under a name that begins with it.
  static constexpr std::string_view player_data_file = "\\player_data.dat";
  static constexpr std::string_view inventory_data_file = "\\inventory_data.dat";
  static constexpr std::string_view record_data_file = "\\record_data.dat";
  static constexpr std::string_view skill_data_file = "\\skill_data.dat";

  // The record's binary form as standard Base64.
  template <class T>
  static SaveResult<std::string> ToString(const T& t);

  // Strict Base64, then exactly one record of type T.
  template <class T>
  static SaveResult<T> FromString(std::string_view text);

  // Reads the old save file `filename` of the data folder. A missing or empty file is first
  // given `t` (written whole or not at all), so it yields a copy of `t` and keeps it. A file that
  // is there but cannot be read is left as it is. Without a data folder nothing is read or
  // written and the result is a copy of `t`.
  template <class T>
  static SaveResult<T> BinaryDeserialize(const T& t, std::string_view filename);

  // The path of an old save file: the data folder's path with its separator, then the name.
  static std::string LegacyFilePath(std::string_view filename);
};

}  // namespace dotori
