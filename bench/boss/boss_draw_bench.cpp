// The frames after a mode-4 boss kill drawn in a real window (run it under a display, or
// xvfb-run -a): ticked, drawn and presented, while several hundred drops fly and land. Arg 0
// lets SDL pick the driver, 1 names the software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "boss/boss_controller.h"
#include "boss_kill_scene.h"
#include "data/data_manager.h"
#include "drawn_game.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"

namespace {

using dotori::bench::BossKillScene;
using dotori::bench::DrawnGame;

// 120 frames, the kill's own first: the worst two seconds of a boss fight to draw.
void BM_DrawnBossKillSeconds(benchmark::State& state) {
  DrawnGame game;
  std::string error;
  if (!game.Open(state.range(0) == 1, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(game.device->DriverName());
  BossKillScene fight;
  std::size_t drops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dotori::BossController& boss = fight.Ready();
    auto& renderer = fight.scene().Service<engine::RenderSystem>();
    renderer.DrawFrame(*game.device);  // warm: pictures loaded, text made
    state.ResumeTiming();
    SDL_PumpEvents();
    fight.Kill(boss);
    renderer.DrawFrame(*game.device);
    for (int i = 1; i < 120; ++i) {
      SDL_PumpEvents();
      fight.Frame();
      renderer.DrawFrame(*game.device);
    }
    state.PauseTiming();
    drops = fight.DropCount();
    state.ResumeTiming();
  }
  state.counters["drops"] = static_cast<double>(drops);
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 120.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawnBossKillSeconds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A drawn frame of a mode-4 fight in phase 2 at half HP, ten seconds in: the boss, its minion
// waves and an obstacle every 0.7 s, ticked, drawn and presented.
void BM_DrawnPhaseTwoFightFrame(benchmark::State& state) {
  DrawnGame game;
  std::string error;
  if (!game.Open(state.range(0) == 1, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(game.device->DriverName());
  BossKillScene fight;
  fight.Ready();
  dotori::BossController::remain_hp = dotori::BossController::boss_hp[4] / 2;
  dotori::PlayerData& player = dotori::DataManager::instance->player_data;
  player.total_hp = dotori::PlayerData::MAX_INTEGER;
  player.current_hp = dotori::PlayerData::MAX_INTEGER;
  auto& renderer = fight.scene().Service<engine::RenderSystem>();
  for (int i = 0; i < 10 * 60; ++i) {
    fight.Frame();
    renderer.DrawFrame(*game.device);
  }
  for (auto _ : state) {
    SDL_PumpEvents();
    fight.Frame();
    renderer.DrawFrame(*game.device);
  }
  state.counters["mobs"] = static_cast<double>(fight.MobCount());
  state.counters["obstacles"] = static_cast<double>(fight.ObstacleCount());
}
// A fixed count, so every run draws the same ten seconds of waves.
BENCHMARK(BM_DrawnPhaseTwoFightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
