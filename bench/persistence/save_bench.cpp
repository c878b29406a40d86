// Saving and loading the largest save the game makes: 132 pieces of equipment, each with three
// potential lines, three additional lines and an enchant record; 132 item kinds; the 15 skills.
// Each repetition times one save or one load, so the statistics are per operation. The saves are
// timed as the frame sees them; the records' text and the commit are made on the store's writer
// thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "persistence/save_storage.h"
#include "persistence/serialization.h"
#include "platform/core/scene.h"
#include "sample_saves.h"

namespace {

using dotori::testing::SaveRecords;

double Percentile99(const std::vector<double>& samples) {
  if (samples.empty()) return 0.0;
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
  return sorted[std::max<std::size_t>(rank, 1) - 1];
}

// The settings database in a fresh folder, and a scene with the settings holder and the
// registry holding the largest save, kept for the whole run like the game keeps them.
class BenchGame {
 public:
  BenchGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dotori-bench-save-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    if (!dotori::SaveStorage::OpenDatabase(folder_)) throw std::runtime_error("the settings database did not open");
    benchmark::AddCustomContext("save folder", folder_.string());

    scene_.BeginBuild();
    prefs_ = &scene_.CreateObject("PrefsDatabase").AddComponent<dotori::PrefsDatabase>();
    registry_ = &scene_.CreateObject("DataManager").AddComponent<dotori::DataManager>();
    scene_.EndBuild();
    scene_.Tick(1.0f / 60);
    SaveRecords save = dotori::testing::LargeSave();
    registry_->player_data = save.player;
    registry_->inventory_data = save.inventory;
    registry_->record_data = save.record;
    registry_->skill_data = save.skills;
    prefs_->first_login = 1;
    prefs_->SaveAllData();
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;
  ~BenchGame() {
    dotori::SaveStorage::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  dotori::PrefsDatabase& prefs() { return *prefs_; }
  dotori::DataManager& registry() { return *registry_; }

 private:
  std::filesystem::path folder_;
  engine::Scene scene_;
  dotori::PrefsDatabase* prefs_ = nullptr;
  dotori::DataManager* registry_ = nullptr;
};

BenchGame& Game() {
  static BenchGame game;
  return game;
}

// The time a save takes on the frame: the changed records are copied and handed to the store's
// writer thread, which makes their text and commits them meanwhile. Saves come seconds apart in the game, so each one
// starts with the writer idle; the wait for it is outside the timing.
void WaitForTheWriter(benchmark::State& state) {
  state.PauseTiming();
  if (!dotori::SaveStorage::WaitForSaves()) state.SkipWithError("a save did not reach the disk");
  state.ResumeTiming();
}

void BM_SaveAllData(benchmark::State& state) {
  BenchGame& game = Game();
  for (auto _ : state) {
    WaitForTheWriter(state);
    // Every save really changes a record and a setting.
    game.registry().player_data.gold -= 1;
    game.prefs().marget_time += 0.02f;
    game.prefs().SaveAllData();
  }
}

// The same with a piece of equipment changed before every save, so the inventory is written anew.
void BM_SaveAllDataInventoryChanged(benchmark::State& state) {
  BenchGame& game = Game();
  for (auto _ : state) {
    WaitForTheWriter(state);
    dotori::EquipData& piece = game.registry().inventory_data.equip_list[7];
    piece.upgrade_option_data->hp += 1;
    piece.hp += 1;
    game.registry().player_data.gold -= 1;
    game.prefs().SaveAllData();
  }
}

// The whole way to the disk, the writer thread's commit included, for comparison.
void BM_SaveAllDataUntilOnDisk(benchmark::State& state) {
  BenchGame& game = Game();
  for (auto _ : state) {
    WaitForTheWriter(state);
    dotori::EquipData& piece = game.registry().inventory_data.equip_list[7];
    piece.hp += 1;
    game.registry().player_data.gold -= 1;
    game.prefs().SaveAllData();
    if (!dotori::SaveStorage::WaitForSaves()) state.SkipWithError("a save did not reach the disk");
  }
}

// Another program holds the database's write lock the whole time: the commits fail on the writer
// thread and are carried forward, while the frame goes on saving. One run of many saves, since
// the writer stays stuck on the lock; the counters give each save's time on the frame.
void BM_SaveAllDataWhileLocked(benchmark::State& state) {
  BenchGame& game = Game();
  if (!dotori::SaveStorage::WaitForSaves()) state.SkipWithError("a save did not reach the disk");
  sqlite3* other = nullptr;
  sqlite3_open_v2(dotori::SaveStorage::DatabaseFile().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    dotori::EquipData& piece = game.registry().inventory_data.equip_list[7];
    piece.hp += 1;
    game.registry().player_data.gold -= 1;
    game.prefs().SaveAllData();
    samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(other);
  if (!dotori::SaveStorage::WaitForSaves()) state.SkipWithError("the carried saves did not reach the disk");
  std::sort(samples.begin(), samples.end());
  state.counters["frame_p50_us"] = samples[samples.size() / 2];
  state.counters["frame_p99_us"] = Percentile99(samples);
  state.counters["frame_max_us"] = samples.back();
}

void BM_LoadPlayerData(benchmark::State& state) {
  BenchGame& game = Game();
  for (auto _ : state) {
    game.prefs().LoadPlayerData();
    if (!game.prefs().records_loaded()) state.SkipWithError("the save did not load");
  }
  if (game.registry().inventory_data.equip_list.size() != 132) state.SkipWithError("the inventory did not come back");
}

// The parts without the disk: the four records to text and back.
void BM_RecordsToText(benchmark::State& state) {
  const SaveRecords save = dotori::testing::LargeSave();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto player = dotori::Serialization::ToString(save.player);
    auto inventory = dotori::Serialization::ToString(save.inventory);
    auto record = dotori::Serialization::ToString(save.record);
    auto skills = dotori::Serialization::ToString(save.skills);
    bytes = player->size() + inventory->size() + record->size() + skills->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
}

// A copy of the four records, as a save would take on the frame to make their text elsewhere;
// set against BM_RecordsToText, it is the part of a save that would stay on the frame.
void BM_SnapshotRecords(benchmark::State& state) {
  const SaveRecords save = dotori::testing::LargeSave();
  for (auto _ : state) {
    SaveRecords copy{save.player, save.inventory, save.record, save.skills};
    benchmark::DoNotOptimize(copy);
  }
}

void BM_TextToRecords(benchmark::State& state) {
  const SaveRecords save = dotori::testing::LargeSave();
  const std::string inventory = *dotori::Serialization::ToString(save.inventory);
  const std::string skills = *dotori::Serialization::ToString(save.skills);
  const std::string player = *dotori::Serialization::ToString(save.player);
  for (auto _ : state) {
    auto a = dotori::Serialization::FromString<dotori::InventoryData>(inventory);
    auto b = dotori::Serialization::FromString<dotori::SkillMap>(skills);
    auto c = dotori::Serialization::FromString<dotori::PlayerData>(player);
    if (!a || !b || !c) state.SkipWithError("a record did not read back");
    benchmark::DoNotOptimize(a);
  }
}

// Each timed save or load is one repetition. --repetitions=N changes their count (300 by
// default); the test run uses a few to prove the program works.
void RegisterPerOperation(const char* name, void (*run)(benchmark::State&), int repetitions) {
  benchmark::RegisterBenchmark(name, run)
      ->Iterations(1)
      ->Repetitions(repetitions)
      ->ComputeStatistics("p99", Percentile99)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = 300;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--repetitions=", 0) == 0) {
      repetitions = std::max(1, std::atoi(arg.c_str() + 14));
    } else {
      args.push_back(argv[i]);
    }
  }
  RegisterPerOperation("BM_SaveAllData", BM_SaveAllData, repetitions);
  RegisterPerOperation("BM_SaveAllDataInventoryChanged", BM_SaveAllDataInventoryChanged, repetitions);
  RegisterPerOperation("BM_SaveAllDataUntilOnDisk", BM_SaveAllDataUntilOnDisk, repetitions);
  benchmark::RegisterBenchmark("BM_SaveAllDataWhileLocked", BM_SaveAllDataWhileLocked)
      ->Iterations(repetitions)
      ->Unit(benchmark::kMicrosecond);
  RegisterPerOperation("BM_LoadPlayerData", BM_LoadPlayerData, repetitions);
  benchmark::RegisterBenchmark("BM_RecordsToText", BM_RecordsToText)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_SnapshotRecords", BM_SnapshotRecords)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_TextToRecords", BM_TextToRecords)->Unit(benchmark::kMicrosecond);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
