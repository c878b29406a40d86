/*
 * Builds the JSON of the save for state dumps. Records come from the live DataManager; settings
 * come from the live PrefsDatabase, or through StoredSettingsJson from the store when no holder
 * exists. Both settings paths walk kStoredSettings and pass floats through ReadableFloat, so the
 * same value prints the same either way.
 */
#include "persistence/save_state_dump.h"

#include <array>
#include <charconv>
#include <cstdlib>

#include "data/data_manager.h"
#include "persistence/record_json.h"
#include "persistence/record_keys.h"
#include "persistence/save_storage.h"
#include "persistence/stored_settings.h"
#include "platform/core/state_dump.h"

namespace dotori {
namespace {

// 0.7f prints as 0.7 rather than as the double nearest to it.
double ReadableFloat(float value) {
  // to_chars writes the shortest text that reads back as the same float, and strtod turns it into
  // the nearest double: 0.7f would widen to about 0.699999988, but goes through "0.7" instead. One
  // byte is held back for the terminator strtod needs.
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size() - 1, value).ptr;
  *end = '\0';
  return std::strtod(text.data(), nullptr);
}

template <class Json>
void PutScalar(Json& slot, std::int32_t value) {
  slot = value;
}
template <class Json>
void PutScalar(Json& slot, float value) {
  slot = ReadableFloat(value);
}
template <class Json>
void PutScalar(Json& slot, const std::string& value) {
  slot = value;
}

nlohmann::json RecordsSection() {
  const DataManager* data = DataManager::instance.get();
  if (data == nullptr) return nullptr;
  nlohmann::json out = nlohmann::json::object();
  out[std::string(kPlayerDataKey)] = RecordJson<nlohmann::json>(data->player_data);
  out[std::string(kInventoryDataKey)] = RecordJson<nlohmann::json>(data->inventory_data);
  out[std::string(kRecordDataKey)] = RecordJson<nlohmann::json>(data->record_data);
  out[std::string(kSkillDataKey)] = RecordJson<nlohmann::json>(data->skill_data);
  return out;
}

nlohmann::json SettingsSection() {
  const PrefsDatabase* prefs = PrefsDatabase::instance.get();
  if (prefs == nullptr) return nlohmann::json(StoredSettingsJson(SaveStorage::Store()));
  nlohmann::json out = nlohmann::json::object();
  for (const StoredSetting& setting : kStoredSettings) {
    // `member` has a different pointer type for each alternative, so PutScalar needs an overload
    // for every one.
    std::visit([&](auto member) { PutScalar(out[std::string(setting.key)], prefs->*member); }, setting.member);
  }
  return out;
}

}  // namespace

void RegisterSaveStateDump() {
  engine::StateDump::Register("records", RecordsSection);
  engine::StateDump::Register("settings", SettingsSection);
}

nlohmann::ordered_json StoredSettingsJson(const engine::KeyValueStore& store) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const StoredSetting& setting : kStoredSettings) {
    nlohmann::ordered_json& slot = out[std::string(setting.key)];
    // Asked first because the getters below take a fallback, and a missing int would look like a
    // stored 0.
    if (!store.HasKey(setting.key)) {
      slot = nullptr;
      continue;
    }
    switch (setting.type()) {
      case SettingType::Int: slot = store.GetInt(setting.key, 0); break;
      case SettingType::Float: PutScalar(slot, store.GetFloat(setting.key, 0.0f)); break;
      case SettingType::Text: slot = store.GetString(setting.key, ""); break;
    }
  }
  return out;
}

}  // namespace dotori
