/*
 * Chains a record's binary form with Base64 for the store's text, and with whole files for the old
 * saves. Both directions rest on WriteRecordBytes and ReadRecordBytes, and a failing step ends the
 * method with an error result. BinaryDeserialize is the one method that touches the disk, and it
 * does so only when SaveStorage has a data folder.
 */
#include "persistence/serialization.h"

#include <system_error>
#include <vector>

#include "persistence/save_files.h"
#include "persistence/save_storage.h"
#include "platform/core/log.h"
#include "platform/nrbf/base64.h"

namespace dotori {
namespace {

using engine::nrbf::Fail;

}  // namespace

// Joined as text, not with the path's `/`: on Windows a name beginning with a backslash counts as
// rooted and would drop the folder. Elsewhere the folder /data gives /data/\player_data.dat.
std::string Serialization::LegacyFilePath(std::string_view filename) {
  // The name follows the folder's own separator, so the file sits inside the data folder.
  return (SaveStorage::DataFolder() / "").string() + std::string(filename);
}

template <class T>
SaveResult<std::string> Serialization::ToString(const T& t) {
  NRBF_ASSIGN(std::vector<std::uint8_t> bytes, WriteRecordBytes(t));
  return engine::nrbf::EncodeBase64(bytes);
}

template <class T>
SaveResult<T> Serialization::FromString(std::string_view text) {
  auto bytes = engine::nrbf::DecodeBase64(text);
  if (!bytes) return Fail("not valid Base64: " + bytes.error().Describe());
  return ReadRecordBytes<T>(*bytes);
}

template <class T>
SaveResult<T> Serialization::BinaryDeserialize(const T& t, std::string_view filename) {
  if (SaveStorage::DataFolder().empty()) {
    engine::LogOnce("save-no-data-folder", "save: no data folder, so there are no old save files to read");
    return t;
  }
  const std::filesystem::path path = LegacyFilePath(filename);
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (error) return Fail("cannot look at " + path.string() + ": " + error.message());
  if (exists && !std::filesystem::is_regular_file(path, error)) return Fail(path.string() + " is not a file");
  // If file_size fails it returns the largest value, not 0, so a file whose size is unknown is not
  // overwritten with `t`.
  if (!exists || std::filesystem::file_size(path, error) == 0) {
    NRBF_ASSIGN(std::vector<std::uint8_t> bytes, WriteRecordBytes(t));
    NRBF_CHECK(WriteWholeFile(path, bytes));
  }
  // Also runs for a file just written, so the result is then `t` as read back from disk.
  NRBF_ASSIGN(std::vector<std::uint8_t> stored, ReadWholeFile(path));
  auto record = ReadRecordBytes<T>(stored);
  if (!record) return Fail(path.string() + ": " + record.error().reason);
  return record;
}

// The templates are defined in this source file, so other files can link only against the types
// instantiated here; a new record type needs its own three lines.
template SaveResult<std::string> Serialization::ToString<PlayerData>(const PlayerData&);
template SaveResult<std::string> Serialization::ToString<InventoryData>(const InventoryData&);
template SaveResult<std::string> Serialization::ToString<RecordData>(const RecordData&);
template SaveResult<std::string> Serialization::ToString<SkillMap>(const SkillMap&);
template SaveResult<PlayerData> Serialization::FromString<PlayerData>(std::string_view);
template SaveResult<InventoryData> Serialization::FromString<InventoryData>(std::string_view);
template SaveResult<RecordData> Serialization::FromString<RecordData>(std::string_view);
template SaveResult<SkillMap> Serialization::FromString<SkillMap>(std::string_view);
template SaveResult<PlayerData> Serialization::BinaryDeserialize<PlayerData>(const PlayerData&, std::string_view);
template SaveResult<InventoryData> Serialization::BinaryDeserialize<InventoryData>(const InventoryData&, std::string_view);
template SaveResult<RecordData> Serialization::BinaryDeserialize<RecordData>(const RecordData&, std::string_view);
template SaveResult<SkillMap> Serialization::BinaryDeserialize<SkillMap>(const SkillMap&, std::string_view);

}  // namespace dotori
