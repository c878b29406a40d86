// One headless field frame: the real main scene with 41 mobs walking and 300 drops on the
// ground, at the game's 60 frames a second (five physics steps every six frames).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "field_bench_scene.h"
#include "platform/headless/null_render_device.h"
#include "platform/render/graphics.h"

namespace {

void BM_HeadlessFieldFrame(benchmark::State& state) {
  const std::filesystem::path assets = DOTORI_ASSET_DIR;
  engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
  {
    dotori::bench::FieldBenchScene field;
    for (auto _ : state) field.Frame();
    state.counters["mobs"] = static_cast<double>(field.MobCount());
    state.counters["drops"] = static_cast<double>(field.DropCount());
  }
  engine::Graphics::Uninstall();
}
BENCHMARK(BM_HeadlessFieldFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
