// The status window's per-frame refresh: all 24 figures and the point count rewritten from the
// records, as every frame does while the window is shown.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "persistence/prefs_database.h"
#include "persistence/save_storage.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/in_memory_store.h"
#include "platform/ui/label.h"
#include "progression/status_manager.h"

namespace {

using namespace dotori;

void BM_StatusInit(benchmark::State& state) {
  SaveStorage::Install(std::make_unique<engine::InMemoryStore>());
  {
    engine::Scene scene;
    scene.BeginBuild();
    engine::GameObject& managers = scene.CreateObject("Managers");
    DataManager& data = managers.AddComponent<DataManager>();
    managers.AddComponent<PrefsDatabase>();
    engine::GameObject& window = scene.CreateObject("StatusWindow");
    StatusManager& status = window.AddComponent<StatusManager>();
    auto label = [&](const std::string& name) {
      auto& l = scene.CreateObject(name, &window).AddComponent<engine::Label>();
      return l.RefAs(&l);
    };
    status.remain_sp_text = label("RemainSp");
    for (std::size_t i = 0; i < kStatusTextCount; ++i) status.status_text[i] = label("Field" + std::to_string(i));
    scene.EndBuild();
    // A seasoned player's figures, so every text has several digits.
    PlayerData& p = data.player_data;
    p.exp = 123456789;
    p.offence_power = 98765;
    p.sum_luk = 1234;
    p.my_luk = 321;
    data.record_data.play_time = 54321;
    data.record_data.mob_kill_count = 987654;
    for (auto _ : state) {
      status.Init();
      benchmark::DoNotOptimize(status.status_text[0].Get()->text().data());
    }
  }
  SaveStorage::Close();
}
BENCHMARK(BM_StatusInit);

}  // namespace

BENCHMARK_MAIN();
