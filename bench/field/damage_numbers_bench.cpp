// A headless field frame in a crowd with 100 damage numbers floating: the field of the frame
// benchmark (41 mobs, 300 drops) and, every frame, new numbers topping the live ones up to 100.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "field/damage_floating_manager.h"
#include "field/field_names.h"
#include "field_bench_scene.h"
#include "platform/core/game_object.h"
#include "platform/headless/null_render_device.h"
#include "platform/render/graphics.h"

namespace {

constexpr std::size_t kLiveNumbers = 100;

void BM_FieldFrameWithDamageNumbers(benchmark::State& state) {
  const std::filesystem::path assets = DOTORI_ASSET_DIR;
  engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
  {
    dotori::bench::FieldBenchScene field;
    engine::Scene& scene = field.scene();
    auto* numbers = scene.Find("DamageFloatingManager")->GetComponent<dotori::DamageFloatingManager>();
    const engine::GameObject* folder = scene.Find(dotori::field_names::kDamageFloatingFolder);
    int k = 0;
    for (auto _ : state) {
      while (folder->ChildCount() < kLiveNumbers) {
        numbers->GenerateDamageFloating(k % 3 == 0, 1000 + (k * 7919) % 90000, {-8.0f + static_cast<float>(k % 17), -3.2f});
        ++k;
      }
      field.Frame();
    }
    state.counters["mobs"] = static_cast<double>(field.MobCount());
    state.counters["numbers"] = static_cast<double>(folder->ChildCount());
  }
  engine::Graphics::Uninstall();
}
BENCHMARK(BM_FieldFrameWithDamageNumbers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
