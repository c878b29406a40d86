#include "persistence/prefs_database.h"

#include <utility>

#include "data/data_manager.h"
#include "persistence/prefs_scalar_members.h"
#include "persistence/save_problem.h"
#include "persistence/save_state_dump.h"
#include "persistence/save_storage.h"
#include "persistence/serialization.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace dotori {
namespace {

// "Missing" values. The "Reset" values are the same.
std::int32_t MissingInt(std::string_view key) {
  if (key == "mob_index") return 1;
  if (key == "use_skill01" || key == "use_skill02" || key == "use_skill03") return -1;
  return 0;
}

float MissingFloat(std::string_view key) {
  if (key == "exp_rate" || key == "gold_rate" || key == "drop_rate") return 1.0f;
  if (key == "bgm_sound") return 0.5f;
  if (key == "effect_sound") return 0.7f;
  if (key == "boss_wait_time" || key == "boss_wait_time2" || key == "boss_wait_time3" || key == "boss_wait_time4" ||
      key == "boss_wait_time5") {
    return 9999.0f;
  }
  return 0.0f;
}

constexpr std::string_view kMissingNickname = "닉네임00";

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// One stored record: the store's text when it has the key, else the old save file.
template <class T>
bool LoadRecord(engine::KeyValueStore& store, std::string_view key, const T& current, std::string_view file, T& out) {
  if (store.HasKey(key)) {
    auto loaded = Serialization::FromString<T>(store.GetString(key, ""));
    if (!loaded) {
      const std::string where = SaveStorage::DatabaseFile().empty() ? "the store" : SaveStorage::DatabaseFile().string();
      SaveProblem::ReportUnreadable("record \"" + std::string(key) + "\" in " + where + ": " + loaded.error().reason);
      return false;
    }
    out = std::move(loaded).value();
    return true;
  }
  auto loaded = Serialization::BinaryDeserialize(current, file);
  if (!loaded) {
    std::filesystem::path path;
    if (!SaveStorage::DataFolder().empty()) path = Serialization::LegacyFilePath(file);
    std::error_code error;
    if (!path.empty() && !std::filesystem::exists(path, error)) path.clear();
    SaveProblem::ReportUnreadable("old save file for \"" + std::string(key) + "\": " + loaded.error().reason, path);
    return false;
  }
  out = std::move(loaded).value();
  return true;
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { instance.Release(this); }

void PrefsDatabase::Awake() {
  instance.Replace(this);
  RegisterSaveStateDump();
  GameInit();
}

void PrefsDatabase::OnDestroy() { instance.Release(this); }

void PrefsDatabase::OnApplicationQuit() { SaveAllData(); }

engine::KeyValueStore& PrefsDatabase::store() const { return SaveStorage::Store(); }

void PrefsDatabase::GameInit() {
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const std::string_view key = ikey_list[i];
    std::visit(Overloaded{
                   [&](std::int32_t PrefsDatabase::*field) { this->*field = LoadDataTypeInt(key); },
                   [&](float PrefsDatabase::*field) { this->*field = LoadDataTypeFloat(key); },
                   [&](std::string PrefsDatabase::*field) { this->*field = LoadDataTypeString(key); },
               },
               kScalarMembers[i]);
  }
  is_load = true;
  exp_rate = 1.0f;
  gold_rate = 1.0f;
  returning_player_ = first_login != 0;
}

std::int32_t PrefsDatabase::LoadDataTypeInt(std::string_view key) const { return store().GetInt(key, MissingInt(key)); }

float PrefsDatabase::LoadDataTypeFloat(std::string_view key) const { return store().GetFloat(key, MissingFloat(key)); }

std::string PrefsDatabase::LoadDataTypeString(std::string_view key) const {
  return store().GetString(key, kMissingNickname);
}

void PrefsDatabase::LoadPlayerData() {
  DataManager* data = DataManager::instance.get();
  if (data == nullptr) {
    engine::Log("save: there is no registry to load the records into");
    return;
  }
  engine::KeyValueStore& s = store();
  // All four are read before any replaces the registry's, so a save that cannot be read leaves
  // the game on its new records and the stored ones untouched.
  PlayerData player;
  InventoryData inventory;
  RecordData record;
  SkillMap skills;
  const bool loaded =
      LoadRecord(s, kPlayerDataKey, data->player_data, Serialization::player_data_file, player) &&
      LoadRecord(s, kInventoryDataKey, data->inventory_data, Serialization::inventory_data_file, inventory) &&
      LoadRecord(s, kRecordDataKey, data->record_data, Serialization::record_data_file, record) &&
      LoadRecord(s, kSkillDataKey, data->skill_data, Serialization::skill_data_file, skills);
  if (!loaded) {
    is_load = false;
    return;
  }
  data->player_data = std::move(player);
  data->inventory_data = std::move(inventory);
  data->record_data = std::move(record);
  ApplyVersionUpdate(std::move(skills));
  is_load = true;
  records_loaded_ = true;
}

void PrefsDatabase::ApplyVersionUpdate(SkillMap tmp) {
  DataManager* data = DataManager::instance.get();
  if (data == nullptr) return;
  // The registry's skill map is still the catalog at this moment.
  for (const auto& [code, catalog] : data->skill_data) {
    SkillData* loaded = tmp.Find(code);
    if (loaded == nullptr) {
      tmp.Add(code, catalog);
      continue;
    }
    loaded->name = catalog.name;
    loaded->max_level = catalog.max_level;
    loaded->default_price = catalog.default_price;
    loaded->Increase_price = catalog.Increase_price;
    loaded->value = catalog.value;
  }
  data->skill_data = std::move(tmp);
}

void PrefsDatabase::SaveAllData() {
  if (!is_load || SaveProblem::Active()) return;
  engine::KeyValueStore& s = store();
  // One commit: the scalars and the four records reach the disk together or not at all.
  s.BeginBatch();
  save_failed_ = false;
  SavePrefData();
  SaveSerialData();
  EndBatch(s, !save_failed_);
}

void PrefsDatabase::SavePrefData() {
  if (!is_load || SaveProblem::Active()) return;
  engine::KeyValueStore& s = store();
  s.BeginBatch();
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const std::string_view key = ikey_list[i];
    std::visit(Overloaded{
                   [&](std::int32_t PrefsDatabase::*field) { s.SetInt(key, this->*field); },
                   [&](float PrefsDatabase::*field) { s.SetFloat(key, this->*field); },
                   [&](std::string PrefsDatabase::*field) { s.SetString(key, this->*field); },
               },
               kScalarMembers[i]);
  }
  s.Save();
  EndBatch(s, true);
}

void PrefsDatabase::SaveSerialData() {
  if (SaveProblem::Active()) return;
  engine::KeyValueStore& s = store();
  DataManager* data = DataManager::instance.get();
  if (data == nullptr) {
    s.Save();
    return;
  }
  if (returning_player_ && !records_loaded_) {
    engine::LogOnce("save-records-not-loaded", "save: the stored records are not loaded yet, so they are left as they are");
    return;
  }
  s.BeginBatch();
  bool written = true;
  auto write = [&](std::string_view key, auto& cache, const auto& record) {
    if (!written) return;
    const engine::nrbf::Status made = cache.Refresh(record);
    if (!made) {
      engine::Log("save: record \"" + std::string(key) + "\" could not be serialized: " + made.error().reason);
      written = false;
      return;
    }
    s.SetString(key, cache.text());
  };
  write(kPlayerDataKey, player_text_, data->player_data);
  write(kInventoryDataKey, inventory_text_, data->inventory_data);
  write(kRecordDataKey, record_text_, data->record_data);
  write(kSkillDataKey, skill_text_, data->skill_data);
  EndBatch(s, written);
}

void PrefsDatabase::EndBatch(engine::KeyValueStore& s, bool written) {
  const bool outermost_sound = written && s.CommitBatch();
  if (!written) s.RollbackBatch();
  if (!outermost_sound) {
    save_failed_ = true;
    if (!s.InBatch()) engine::Log("save: the save was not written; the previous save stays as it was");
  }
}

void PrefsDatabase::ResetAllData() {
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const std::string_view key = ikey_list[i];
    std::visit(Overloaded{
                   [&](std::int32_t PrefsDatabase::*field) { this->*field = MissingInt(key); },
                   [&](float PrefsDatabase::*field) { this->*field = MissingFloat(key); },
                   [&](std::string PrefsDatabase::*field) { this->*field = std::string(kMissingNickname); },
               },
               kScalarMembers[i]);
  }
  SaveAllData();
}

}  // namespace dotori
