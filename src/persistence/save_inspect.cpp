/*
 * Prints a save as one JSON report without changing it. RunSaveInspect() finds the data folder,
 * opens the store read-only, then gathers the settings and the four records from it. Each helper
 * returns or fills its part of the report and also writes a line to the error stream for what it
 * could not accept, so one bad entry does not stop the rest. The exit code sums it up: 1 when the
 * store or a record could not be read, 4 when only settings are damaged, 0 otherwise.
 */
#include "persistence/save_inspect.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "persistence/record_json.h"
#include "persistence/save_files.h"
#include "persistence/save_state_dump.h"
#include "persistence/record_keys.h"
#include "persistence/serialization.h"
#include "persistence/setting_damage.h"
#include "persistence/stored_settings.h"
#include "platform/store/data_folder.h"
#include "platform/store/sqlite_store.h"

namespace dotori {
namespace {

using Json = nlohmann::ordered_json;

// One record from the store's text, else from its old save file (read, never created).
template <class T>
Json InspectRecord(const engine::KeyValueStore& store, const std::filesystem::path& folder, std::string_view key,
                   std::string_view file, std::ostream& err, bool& all_read) {
  Json entry = Json::object();
  // Starts as a failure because a result needs some state; both ways on from here that reach the
  // check below assign it first.
  SaveResult<T> record = engine::nrbf::Fail("");
  // The store wins whenever it has the key: a stored text that cannot be read is reported as an
  // error, with no second try from the old file.
  if (store.HasKey(key)) {
    entry["source"] = "store";
    record = Serialization::FromString<T>(store.GetString(key, ""));
  } else {
    // The empty part adds a trailing separator and the name is then joined as text. With the path
    // operator, a name that began with a separator would replace the folder.
    const std::filesystem::path path = (folder / "").string() + std::string(file);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
      // A record found in neither place shows as null and leaves all_read alone, so a save that
      // lacks a record can still end with 0.
      entry["source"] = nullptr;
      entry["record"] = nullptr;
      return entry;
    }
    entry["source"] = path.string();
    auto bytes = ReadWholeFile(path);
    // A file that could not be read passes its reason on, so it is reported in the same way as
    // bytes that do not decode.
    record = bytes ? ReadRecordBytes<T>(*bytes) : SaveResult<T>(bytes.error());
  }
  if (record) {
    entry["record"] = RecordJson<Json>(*record);
  } else {
    // Only ever cleared, so one failed record decides the exit code whatever the later ones give.
    // The entry then has "error" in place of "record".
    all_read = false;
    entry["error"] = record.error().reason;
    err << "dotori: " << key << ": " << record.error().reason << '\n';
  }
  return entry;
}

// The type SQLite keeps the value as.
const char* SqliteTypeName(engine::StoredKind kind) {
  // Both integer kinds share a name, since they differ in range and not in how SQLite keeps them.
  switch (kind) {
    case engine::StoredKind::kInt:
    case engine::StoredKind::kIntBeyond32Bits: return "integer";
    case engine::StoredKind::kFloat: return "real";
    case engine::StoredKind::kText: return "text";
    case engine::StoredKind::kBlob: return "blob";
    case engine::StoredKind::kMissing: break;
  }
  return "missing";
}

// What is stored under a key, as far as the store reads it: an int beyond 32 bits and a blob
// show as null.
Json StoredValueJson(const engine::KeyValueStore& store, std::string_view key) {
  // The kind is checked first, so each getter is called only for a value of its own type.
  switch (store.KindOf(key)) {
    case engine::StoredKind::kInt: return store.GetInt(key, 0);
    case engine::StoredKind::kFloat: return store.GetFloat(key, 0.0f);
    case engine::StoredKind::kText: return store.GetString(key, "");
    default: return nullptr;
  }
}

// The settings as stored; one the game would refuse shows why, its SQLite type and its value in
// place of a value. Answers whether any is refused.
bool InspectSettings(const engine::KeyValueStore& store, Json& settings, std::ostream& err) {
  settings = StoredSettingsJson(store);
  bool damaged = false;
  for (const StoredSetting& setting : kStoredSettings) {
    const std::optional<std::string> why = SettingDamage(store, setting);
    if (!why) continue;
    damaged = true;
    // Replaces what StoredSettingsJson() put under this key, or adds the key if it is not there. A
    // refused setting held as a blob gets "stored_as" "blob" and "value" null, so the type still
    // tells it from a missing one.
    Json& slot = settings[std::string(setting.key)];
    slot = Json::object();
    slot["damaged"] = *why;
    slot["stored_as"] = SqliteTypeName(store.KindOf(setting.key));
    slot["value"] = StoredValueJson(store, setting.key);
    err << "dotori: setting " << *why << '\n';
  }
  return damaged;
}

}  // namespace

int RunSaveInspect(const std::string& data_dir, std::ostream& out, std::ostream& err) {
  std::optional<std::filesystem::path> override_folder;
  // An empty argument leaves the override unset, and the folder is then chosen without one.
  if (!data_dir.empty()) override_folder = std::filesystem::path(data_dir);
  const engine::DataFolderResult folder =
      engine::ChooseDataFolder(override_folder, engine::DataFolderEnvironment::FromProcess());
  if (!folder.ok) {
    err << "dotori: " << folder.error << '\n';
    return 1;
  }
  const std::filesystem::path database = folder.path / engine::SqliteStore::kFileName;
  std::error_code error;
  // Looks at the entry itself without following a link, so a link whose target is gone counts as
  // present and goes on to the open below, which gives its own reason.
  if (!std::filesystem::exists(std::filesystem::symlink_status(database, error))) {
    err << "dotori: there is no save in " << folder.path.string() << " (no " << engine::SqliteStore::kFileName << ")\n";
    return 1;
  }
  engine::StoreOpenResult opened =
      engine::SqliteStore::OpenReadOnly(database, [&err](std::string_view line) { err << line << '\n'; });
  if (opened.status != engine::StoreOpenStatus::kOpened) {
    err << "dotori: " << database.string() << " cannot be read (" << engine::StoreOpenStatusName(opened.status)
        << "): " << opened.reason << '\n';
    return 1;
  }
  // Refers into the opened result, which therefore has to live until the report is built.
  const engine::KeyValueStore& store = *opened.store;

  bool all_read = true;
  Json report = Json::object();
  report["database"] = database.string();
  const bool settings_damaged = InspectSettings(store, report["settings"], err);
  // Taken after "database" and "settings" are in place: an ordered JSON object keeps its members
  // in a vector, so adding another member to the report while this reference is in use could leave
  // it dangling.
  Json& records = report["records"];
  records = Json::object();
  records[std::string(kPlayerDataKey)] =
      InspectRecord<PlayerData>(store, folder.path, kPlayerDataKey, Serialization::player_data_file, err, all_read);
  records[std::string(kInventoryDataKey)] = InspectRecord<InventoryData>(
      store, folder.path, kInventoryDataKey, Serialization::inventory_data_file, err, all_read);
  records[std::string(kRecordDataKey)] =
      InspectRecord<RecordData>(store, folder.path, kRecordDataKey, Serialization::record_data_file, err, all_read);
  records[std::string(kSkillDataKey)] =
      InspectRecord<SkillMap>(store, folder.path, kSkillDataKey, Serialization::skill_data_file, err, all_read);
  // Stored texts are bytes another program may have written: invalid UTF-8 becomes U+FFFD.
  out << report.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  // The report is already printed by now, even when the code is not 0. An unreadable record
  // outranks damaged settings: with both, the answer is 1.
  if (!all_read) return 1;
  return settings_damaged ? 4 : 0;
}

}  // namespace dotori
