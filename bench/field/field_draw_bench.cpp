// A drawn field frame in a real window (run it under a display, or xvfb-run -a): the crowded
// field of the headless frame with the HUD over it, ticked, drawn and presented; and the drawing
// alone. Arg 0 lets SDL pick the driver, 1 names the software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "drawn_game.h"
#include "field_bench_scene.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"

namespace {

using dotori::bench::DrawnGame;

void BM_DrawnFieldFrame(benchmark::State& state) {
  DrawnGame game;
  std::string error;
  if (!game.Open(state.range(0) == 1, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(game.device->DriverName());
  dotori::bench::FieldBenchScene field;
  auto& renderer = field.scene().Service<engine::RenderSystem>();
  renderer.DrawFrame(*game.device);  // warm: pictures loaded, text made
  for (auto _ : state) {
    SDL_PumpEvents();
    field.Frame();
    renderer.DrawFrame(*game.device);
  }
  state.counters["mobs"] = static_cast<double>(field.MobCount());
  state.counters["drops"] = static_cast<double>(field.DropCount());
}
BENCHMARK(BM_DrawnFieldFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FieldDrawingOnly(benchmark::State& state) {
  DrawnGame game;
  std::string error;
  if (!game.Open(state.range(0) == 1, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(game.device->DriverName());
  dotori::bench::FieldBenchScene field;
  auto& renderer = field.scene().Service<engine::RenderSystem>();
  renderer.DrawFrame(*game.device);
  for (auto _ : state) {
    SDL_PumpEvents();
    renderer.DrawFrame(*game.device);
  }
}
BENCHMARK(BM_FieldDrawingOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
