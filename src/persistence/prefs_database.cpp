/*
 * Loads and stores the scalar settings and the four player records through one key-value store.
 * Awake publishes the instance and reads the settings, which also decides whether the player is a
 * returning one. LoadPlayerData later reads the records into locals and moves them into the
 * registry once all four have been accepted. SaveAllData opens a batch in which SavePrefData and
 * SaveSerialData open their own, and save_failed_ carries a failure from the inner ones to the
 * outer. A cleared is_load or an active SaveProblem keeps SaveAllData from writing.
 */
#include "persistence/prefs_database.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "data/data_manager.h"
#include "persistence/loaded_record_limits.h"
#include "persistence/record_keys.h"
#include "persistence/record_loss.h"
#include "persistence/save_problem.h"
#include "persistence/save_state_dump.h"
#include "persistence/save_storage.h"
#include "persistence/serialization.h"
#include "persistence/stored_settings.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace dotori {
namespace {

// Joins several lambdas into one callable, so that std::visit runs the one whose parameter matches
// the member pointer held by the variant.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets the base types be deduced from the lambdas in the braces, whose types have no name to write
// out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

constexpr std::int32_t kInventorySlotSkill = 7;

std::string_view KindName(engine::StoredKind kind) {
  switch (kind) {
    case engine::StoredKind::kMissing: return "nothing";
    case engine::StoredKind::kInt: return "an int";
    case engine::StoredKind::kFloat: return "a float";
    case engine::StoredKind::kText: return "a text";
    case engine::StoredKind::kIntBeyond32Bits: return "an int beyond 32 bits";
    case engine::StoredKind::kBlob: return "a blob";
  }
  return "something else";
}

// The kind the store must report before a setting of this type may be read; LoadSetting compares
// the two.
engine::StoredKind KindOfType(SettingType type) {
  switch (type) {
    case SettingType::Int: return engine::StoredKind::kInt;
    case SettingType::Float: return engine::StoredKind::kFloat;
    case SettingType::Text: return engine::StoredKind::kText;
  }
  return engine::StoredKind::kText;
}

std::string WhereTheStoreIs() {
  return SaveStorage::DatabaseFile().empty() ? "the store" : SaveStorage::DatabaseFile().string();
}

// An old save file that holds something to read. A missing or empty one holds nothing.
bool OldSaveFileHolds(std::string_view file) {
  // Without a data folder there is no legacy path to look at.
  if (SaveStorage::DataFolder().empty()) return false;
  const std::filesystem::path path = Serialization::LegacyFilePath(file);
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (error) return true;  // reading it reports why it cannot be
  if (!exists) return false;
  // A directory, or a path whose type cannot be determined, counts as holding something, so that
  // the read is tried and gives a reason instead of the record being taken for lost.
  if (!std::filesystem::is_regular_file(path, error)) return true;
  return std::filesystem::file_size(path, error) != 0 || error;
}

// One stored record: the store's text when it has the key, else the old save file. A record
// with neither is left new and its key added to `missing`.
template <class T>
bool LoadRecord(engine::KeyValueStore& store, std::string_view key, const T& current, std::string_view file, T& out,
                std::vector<std::string_view>& missing) {
  const engine::StoredKind kind = store.KindOf(key);
  if (kind != engine::StoredKind::kMissing) {
    // A key that is present with another kind stops here. Going on to the old file would hide the
    // fact that the store holds something unexpected.
    if (kind != engine::StoredKind::kText) {
      SaveProblem::ReportUnreadable("record \"" + std::string(key) + "\" in " + WhereTheStoreIs() + " holds " +
                                    std::string(KindName(kind)) + ", not a text");
      return false;
    }
    auto loaded = Serialization::FromString<T>(store.GetString(key, ""));
    if (!loaded) {
      SaveProblem::ReportUnreadable("record \"" + std::string(key) + "\" in " + WhereTheStoreIs() + ": " +
                                    loaded.error().reason);
      return false;
    }
    out = std::move(loaded).value();
    return true;
  }
  // A returning player's record with no old file to read is lost, and no new file is made.
  if (!OldSaveFileHolds(file)) {
    // The caller's current record stands in for the lost one. Returning true lets the remaining
    // records be read, so that the lost keys are gathered in one list.
    out = current;
    missing.push_back(key);
    return true;
  }
  auto loaded = Serialization::BinaryDeserialize(current, file);
  if (!loaded) {
    std::filesystem::path path = Serialization::LegacyFilePath(file);
    std::error_code error;
    // The report gets a path only when a file is there. exists also gives false on an error, and
    // the path is then emptied too.
    if (!std::filesystem::exists(path, error)) path.clear();
    SaveProblem::ReportUnreadable("old save file for \"" + std::string(key) + "\": " + loaded.error().reason, path);
    return false;
  }
  out = std::move(loaded).value();
  return true;
}

// The most inventory slots the slot skill can give: the start plus its full power.
std::int32_t MaxSlotCount(const DataManager& data) {
  // A catalog without this skill gives power 0, so the limit is the starting slot count.
  const SkillData* skill = data.skill_data.Find(kInventorySlotSkill);
  // The product is taken in 64 bits so that it cannot overflow before the clamp. With 12 starting
  // slots, a max_level of 10 and a value of 4, the limit is 12 + 40 = 52. A negative power is
  // raised back to the starting count.
  const std::int64_t power = skill == nullptr ? 0 : std::int64_t{skill->max_level} * skill->value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(PlayerData{}.slot_count + power, PlayerData{}.slot_count,
                                                            PlayerData::MAX_INTEGER));
}

}  // namespace

// Fields take the table's fresh values, and ikey_list takes the keys in the same order;
// SavePrefData depends on that order to pair key and field.
PrefsDatabase::PrefsDatabase() {
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const StoredSetting& setting = kStoredSettings[i];
    ikey_list[i] = setting.key;
    std::visit(Overloaded{
                   [&](std::int32_t PrefsDatabase::*field) { this->*field = std::get<std::int32_t>(setting.fresh); },
                   [&](float PrefsDatabase::*field) { this->*field = std::get<float>(setting.fresh); },
                   [&](std::string PrefsDatabase::*field) {
                     this->*field = std::string(std::get<std::string_view>(setting.fresh));
                   },
               },
               setting.member);
  }
}

// Released here as well as in OnDestroy, so that the instance does not outlive an object whose
// OnDestroy was not run.
PrefsDatabase::~PrefsDatabase() { instance.Release(this); }

void PrefsDatabase::Awake() {
  instance.Replace(this);
  RegisterSaveStateDump();
  // FirstConnectionManager::Start asks returning_player(), which GameInit works out, so the
  // settings have to be loaded by then.
  GameInit();
}

void PrefsDatabase::OnDestroy() { instance.Release(this); }

// The guards in SaveAllData hold on quitting too: after a failed record load the game closes
// without writing.
void PrefsDatabase::OnApplicationQuit() { SaveAllData(); }

engine::KeyValueStore& PrefsDatabase::store() const { return SaveStorage::Store(); }

// Reads all settings before reporting, so that several damaged ones end up in a single message.
// The player's status is worked out from first_login and the record keys, without reading the
// records themselves.
void PrefsDatabase::GameInit() {
  std::vector<std::string> damage;
  for (const StoredSetting& setting : kStoredSettings) LoadSetting(setting, damage);
  is_load = true;
  // Both rates restart at 1 on each load whatever the store held, so these lines must come after
  // the loop.
  exp_rate = 1.0f;
  gold_rate = 1.0f;
  bool records_stored = false;
  // One stored record is enough: with first_login 0 and just the inventory stored, the player
  // still counts as returning.
  for (std::string_view key : kRecordKeys) records_stored = records_stored || store().HasKey(key);
  returning_player_ = first_login != 0 || records_stored;
  if (!damage.empty()) {
    std::string what = "settings in " + WhereTheStoreIs() + ":";
    for (const std::string& line : damage) what += " " + line + ";";
    // Each entry was added with a semicolon, and the last one is dropped. Two entries give
    // "settings in the store: a; b".
    what.pop_back();
    SaveProblem::ReportUnreadable(std::move(what));
  } else if (first_login == 0 && records_stored) {
    engine::Log("save: first_login says a first launch, but the store holds the player's records; they are loaded");
  }
}

void PrefsDatabase::LoadSetting(const StoredSetting& setting, std::vector<std::string>& damage) {
  const engine::StoredKind kind = store().KindOf(setting.key);
  const std::string key(setting.key);
  // An absent key is not damage. An integer too large for 32 bits has a kind of its own, so it is
  // reported here and not cut down to fit.
  if (kind != engine::StoredKind::kMissing && kind != KindOfType(setting.type())) {
    damage.push_back(key + " holds " + std::string(KindName(kind)) + ", not " +
                     std::string(KindName(KindOfType(setting.type()))));
  }
  // A missing key never has the setting's kind, so it leads to the missing value just as a wrong
  // kind does, but without an entry in the damage list.
  const bool readable = kind == KindOfType(setting.type());
  std::visit(Overloaded{
                 [&](std::int32_t PrefsDatabase::*field) {
                   const std::int32_t value = readable ? LoadDataTypeInt(key) : std::get<std::int32_t>(setting.missing);
                   if (setting.allowed(value)) {
                     this->*field = value;
                     return;
                   }
                   damage.push_back(key + " holds " + std::to_string(value) + ", which the game never stores");
                   this->*field = std::get<std::int32_t>(setting.missing);
                 },
                 [&](float PrefsDatabase::*field) {
                   const float value = readable ? LoadDataTypeFloat(key) : std::get<float>(setting.missing);
                   // Infinity and NaN are refused, since either would spread through later
                   // arithmetic and be saved again.
                   if (std::isfinite(value)) {
                     this->*field = value;
                     return;
                   }
                   damage.push_back(key + " holds a float beyond the float range");
                   this->*field = std::get<float>(setting.missing);
                 },
                 [&](std::string PrefsDatabase::*field) {
                   this->*field =
                       readable ? LoadDataTypeString(key) : std::string(std::get<std::string_view>(setting.missing));
                 },
             },
             setting.member);
}

// A key outside the table falls back to 0. A key in the table must belong to an integer setting,
// because std::get throws when the variant holds another type; the float and text loaders below
// have the same condition for their own types.
std::int32_t PrefsDatabase::LoadDataTypeInt(std::string_view key) const {
  const StoredSetting* setting = FindStoredSetting(key);
  return store().GetInt(key, setting != nullptr ? std::get<std::int32_t>(setting->missing) : 0);
}

float PrefsDatabase::LoadDataTypeFloat(std::string_view key) const {
  const StoredSetting* setting = FindStoredSetting(key);
  return store().GetFloat(key, setting != nullptr ? std::get<float>(setting->missing) : 0.0f);
}

std::string PrefsDatabase::LoadDataTypeString(std::string_view key) const {
  const StoredSetting* setting = FindStoredSetting(key);
  return store().GetString(key, setting != nullptr ? std::get<std::string_view>(setting->missing) : "닉네임00");
}

// Works in three steps: read into locals, bring the locals into range, then move them into the
// registry. A failed read or a loss that RecordLoss::Report does not accept clears is_load, which
// stops SaveAllData and SavePrefData until a later load sets it again.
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
  std::vector<std::string_view> missing;
  // The chain stops at the first unreadable record, but a lost one does not stop it. When loaded
  // is true, the missing list therefore names each lost record.
  const bool loaded =
      LoadRecord(s, kPlayerDataKey, data->player_data, Serialization::player_data_file, player, missing) &&
      LoadRecord(s, kInventoryDataKey, data->inventory_data, Serialization::inventory_data_file, inventory, missing) &&
      LoadRecord(s, kRecordDataKey, data->record_data, Serialization::record_data_file, record, missing) &&
      LoadRecord(s, kSkillDataKey, data->skill_data, Serialization::skill_data_file, skills, missing);
  // A lost record is never silent: the store is copied before the new record is saved over it.
  if (!loaded || (!missing.empty() && !RecordLoss::Report(missing))) {
    is_load = false;
    return;
  }
  // The limits are applied to the locals, so the registry never holds the unchecked figures.
  // MaxSlotCount reads the registry's skills, which ApplyVersionUpdate replaces further down.
  KeepLoadedFiguresInRange(player, MaxSlotCount(*data));
  KeepWornIndexesValid(inventory);
  data->player_data = std::move(player);
  data->inventory_data = std::move(inventory);
  data->record_data = std::move(record);
  ApplyVersionUpdate(std::move(skills));
  is_load = true;
  // From here on SaveSerialData may write over a returning player's stored records.
  records_loaded_ = true;
}

// Merges the saved skills with the catalog. A skill the save lacks is added whole; one it has
// keeps its saved fields except the five overwritten below, so changed prices or maximum levels
// reach existing players. A saved skill that the catalog lacks stays, because the loop goes over
// the catalog alone.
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
  // The move has to wait until the loop is over, since the loop iterates over the map being
  // replaced.
  data->skill_data = std::move(tmp);
}

void PrefsDatabase::SaveAllData() {
  if (!is_load || SaveProblem::Active()) return;
  engine::KeyValueStore& s = store();
  // One commit: the scalars and the four records reach the disk together or not at all.
  s.BeginBatch();
  // Cleared before the two inner saves. If either fails, EndBatch sets it, and the outer EndBatch
  // below then rolls back both.
  save_failed_ = false;
  SavePrefData();
  SaveSerialData();
  EndBatch(s, !save_failed_);
}

void PrefsDatabase::SavePrefData() {
  if (!is_load || SaveProblem::Active()) return;
  engine::KeyValueStore& s = store();
  // Under SaveAllData this batch is nested and the outer one has the last word; Init calls this
  // method directly, and then this batch is the outermost.
  s.BeginBatch();
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    // ikey_list[i] and kStoredSettings[i] must describe the same setting. Reordering one without
    // the other would store a field under another setting's key.
    const std::string_view key = ikey_list[i];
    std::visit(Overloaded{
                   [&](std::int32_t PrefsDatabase::*field) { s.SetInt(key, this->*field); },
                   [&](float PrefsDatabase::*field) { s.SetFloat(key, this->*field); },
                   [&](std::string PrefsDatabase::*field) { s.SetString(key, this->*field); },
               },
               kStoredSettings[i].member);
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
  // A first launch has no stored records to lose and may write at once. Returning before
  // BeginBatch leaves no batch open and save_failed_ untouched, so SaveAllData can still commit
  // the settings.
  if (returning_player_ && !records_loaded_) {
    engine::LogOnce("save-records-not-loaded", "save: the stored records are not loaded yet, so they are left as they are");
    return;
  }
  s.BeginBatch();
  bool written = true;
  // A store with a writer thread makes the texts there; one that cannot be made refuses the
  // whole commit, and the store says so.
  auto write = [&](std::string_view key, auto& cache, const auto& record) {
    // After one failure the rest are skipped, because the batch is going to be rolled back anyway.
    if (!written) return;
    const std::shared_ptr<engine::LaterText>& text = cache.Refresh(record);
    if (!s.SetStringMadeLater(key, text)) {
      engine::Log("save: record \"" + std::string(key) + "\" could not be serialized: " + text->failure());
      written = false;
    }
  };
  write(kPlayerDataKey, player_text_, data->player_data);
  write(kInventoryDataKey, inventory_text_, data->inventory_data);
  write(kRecordDataKey, record_text_, data->record_data);
  write(kSkillDataKey, skill_text_, data->skill_data);
  EndBatch(s, written);
}

// Commits a batch whose writes succeeded and rolls back any other. A failed commit counts like a
// failed write, so either one sets save_failed_. The message waits until no batch is open: a
// failure in a nested batch is left for the outer call to log, which avoids announcing it twice.
void PrefsDatabase::EndBatch(engine::KeyValueStore& s, bool written) {
  const bool outermost_sound = written && s.CommitBatch();
  if (!written) s.RollbackBatch();
  if (!outermost_sound) {
    save_failed_ = true;
    if (!s.InBatch()) engine::Log("save: the save was not written; the previous save stays as it was");
  }
}

// Puts the scalar settings at the table's reset values, which are kept apart from the fresh and
// missing ones, and saves. The four records are not reset here; they are saved as the registry
// holds them, under SaveAllData's usual guards.
void PrefsDatabase::ResetAllData() {
  for (const StoredSetting& setting : kStoredSettings) {
    std::visit(Overloaded{
                   [&](std::int32_t PrefsDatabase::*field) { this->*field = std::get<std::int32_t>(setting.reset); },
                   [&](float PrefsDatabase::*field) { this->*field = std::get<float>(setting.reset); },
                   [&](std::string PrefsDatabase::*field) {
                     this->*field = std::string(std::get<std::string_view>(setting.reset));
                   },
               },
               setting.member);
  }
  SaveAllData();
}

}  // namespace dotori
