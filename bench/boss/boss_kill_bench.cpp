// The frame of a mode-4 boss kill, headless: the killing hit throws the whole reward (300 to 499
// gold piles, up to 150 potions and the rest) from the boss's spot in one frame; the frame after
// it, when every new drop takes its first physics step; and the frames while they settle.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "boss_kill_scene.h"
#include "data/data_manager.h"
#include "platform/headless/null_render_device.h"
#include "platform/render/graphics.h"

namespace {

using dotori::bench::BossKillScene;

struct Headless {
  Headless() {
    const std::filesystem::path assets = DOTORI_ASSET_DIR;
    engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
  }
  ~Headless() { engine::Graphics::Uninstall(); }
};

void BM_BossKillFrame(benchmark::State& state) {
  Headless headless;
  BossKillScene fight;
  std::size_t drops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dotori::BossController& boss = fight.Ready();
    state.ResumeTiming();
    fight.Kill(boss);
    state.PauseTiming();
    drops = fight.DropCount();
    if (drops == 0) state.SkipWithError("the boss did not die");
    state.ResumeTiming();
  }
  state.counters["drops"] = static_cast<double>(drops);
}
BENCHMARK(BM_BossKillFrame)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_BossFirstFrameAfterKill(benchmark::State& state) {
  Headless headless;
  BossKillScene fight;
  for (auto _ : state) {
    state.PauseTiming();
    fight.Kill(fight.Ready());
    state.ResumeTiming();
    fight.Frame();
  }
}
BENCHMARK(BM_BossFirstFrameAfterKill)->Unit(benchmark::kMillisecond)->Iterations(15);

// The two seconds after the kill, 120 frames, while the drops fly and land.
void BM_BossDropsSettling(benchmark::State& state) {
  Headless headless;
  BossKillScene fight;
  std::size_t drops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fight.Kill(fight.Ready());
    drops = fight.DropCount();
    state.ResumeTiming();
    for (int i = 0; i < 120; ++i) fight.Frame();
  }
  state.counters["drops"] = static_cast<double>(drops);
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 120.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BossDropsSettling)->Unit(benchmark::kMillisecond)->Iterations(8);

// A frame of a mode-4 fight in phase 2 at half HP: minion waves, an obstacle every 0.7 s, the
// character standing in it all with HP to spare.
void BM_PhaseTwoFightFrame(benchmark::State& state) {
  Headless headless;
  BossKillScene fight;
  fight.Ready();
  dotori::BossController::remain_hp = dotori::BossController::boss_hp[4] / 2;
  dotori::PlayerData& player = dotori::DataManager::instance->player_data;
  player.total_hp = dotori::PlayerData::MAX_INTEGER;
  player.current_hp = dotori::PlayerData::MAX_INTEGER;
  for (int i = 0; i < 10 * 60; ++i) fight.Frame();
  for (auto _ : state) fight.Frame();
  state.counters["mobs"] = static_cast<double>(fight.MobCount());
  state.counters["obstacles"] = static_cast<double>(fight.ObstacleCount());
}
BENCHMARK(BM_PhaseTwoFightFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
