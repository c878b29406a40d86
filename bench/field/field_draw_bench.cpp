// A drawn field frame in a real window (run it under a display, or xvfb-run -a): the crowded
// field of the headless frame with the HUD over it, ticked, drawn and presented; and the drawing
// alone. Arg 0 lets SDL pick the driver, 1 names the software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "field_bench_scene.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"

namespace {

// The window and its drawing device, installed for the game; nullptr with the reason in `error`.
struct DrawnGame {
  std::unique_ptr<engine::SdlWindow> window;
  std::shared_ptr<engine::SdlRenderDevice> device;

  bool Open(bool software, std::string& error) {
    window = engine::SdlWindow::Open(engine::SdlWindowOptions{}, error);
    if (!window) return false;
    auto fonts = engine::SdlFonts::Open(engine::FontPaths{}, error);
    if (!fonts) return false;
    // No vsync: the figure is the frame's own cost, not the display's pace.
    device = engine::SdlRenderDevice::Create(*window, DOTORI_ASSET_DIR, std::move(fonts),
                                             engine::SdlRenderOptions{software ? "software" : "", false}, error);
    if (!device) return false;
    engine::Graphics::Install(device, DOTORI_ASSET_DIR);
    return true;
  }
  ~DrawnGame() {
    engine::Graphics::Uninstall();
    device.reset();
    window.reset();
  }
};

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
