// The frame of a mode-4 boss kill, headless: the killing hit throws the whole reward (300 to 499
// gold piles, up to 150 potions and the rest) from the boss's spot in one frame, and the frames
// after it while the drops fly and settle.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/scenes.h"
#include "boss/boss_controller.h"
#include "field/drop_names.h"
#include "field/field_names.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/headless/null_render_device.h"
#include "platform/input/device_services.h"
#include "platform/input/input.h"
#include "platform/input/null_device_services.h"
#include "platform/render/graphics.h"
#include "scene/main_scene.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A mode-4 boss fight over a save database of its own, the boss out and one hit from death.
class BossKillScene {
 public:
  BossKillScene() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("dotori-bench-boss-" + std::to_string(::getpid()) + "-XXXXXX"))
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    if (!dotori::SaveStorage::OpenDatabase(folder_)) throw std::runtime_error("the save database did not open");
    engine::Input::Reset();
    engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>(DOTORI_ASSET_DIR));
    engine::DeviceServices::Install(
        std::make_shared<engine::NullDeviceServices>(dotori::build_config::OutboundLinks()));
    dotori::app::RegisterScenes();
  }
  BossKillScene(const BossKillScene&) = delete;
  BossKillScene& operator=(const BossKillScene&) = delete;
  ~BossKillScene() {
    scene_.reset();
    dotori::SaveStorage::Close();
    engine::AudioDevice::Install(nullptr);
    engine::DeviceServices::Install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A fresh fight with the boss out and on its last HP.
  dotori::BossController& Ready() {
    engine::Time::ResetForTests();
    engine::Random::Seed(9);
    dotori::GameManager::boss_mode = true;
    dotori::GameManager::boss_index = 4;
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>();
    if (!scene_->Load(dotori::kMainScene)) throw std::runtime_error("the main scene did not load");
    // Out at seven seconds, and past its first hit term.
    for (int i = 0; i < 8 * 60; ++i) Frame();
    engine::GameObject* folder = scene_->Find(dotori::field_names::kMobFolder);
    dotori::BossController* boss = folder->GetComponentInChildren<dotori::BossController>();
    if (boss == nullptr) throw std::runtime_error("no boss");
    dotori::BossController::remain_hp = 1;
    return *boss;
  }
  void Frame() {
    engine::Input::BeginFrame();
    scene_->Tick(kFrame);
  }
  std::size_t DropCount() const { return scene_->Find(dotori::drop_names::kDropFolder)->ChildCount(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::Scene> scene_;
};

struct Headless {
  Headless() {
    const std::filesystem::path assets = DOTORI_ASSET_DIR;
    engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
  }
  ~Headless() { engine::Graphics::Uninstall(); }
};

// The killing hit and the frame it lands in.
void BM_BossKillFrame(benchmark::State& state) {
  Headless headless;
  BossKillScene fight;
  std::size_t drops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dotori::BossController& boss = fight.Ready();
    state.ResumeTiming();
    boss.HitDamage({1000, 0, true, 0.5f});
    fight.Frame();
    state.PauseTiming();
    drops = fight.DropCount();
    if (drops == 0) state.SkipWithError("the boss did not die");
    state.ResumeTiming();
  }
  state.counters["drops"] = static_cast<double>(drops);
}
BENCHMARK(BM_BossKillFrame)->Unit(benchmark::kMillisecond)->Iterations(15);

// The frame after the kill: the first physics step of every new drop, thrown from one spot.
void BM_BossFirstFrameAfterKill(benchmark::State& state) {
  Headless headless;
  BossKillScene fight;
  for (auto _ : state) {
    state.PauseTiming();
    dotori::BossController& boss = fight.Ready();
    boss.HitDamage({1000, 0, true, 0.5f});
    fight.Frame();
    state.ResumeTiming();
    fight.Frame();
  }
}
BENCHMARK(BM_BossFirstFrameAfterKill)->Unit(benchmark::kMillisecond)->Iterations(15);

// One frame of the two seconds after the kill, while the drops fly and land.
void BM_BossDropsSettling(benchmark::State& state) {
  Headless headless;
  BossKillScene fight;
  std::size_t drops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dotori::BossController& boss = fight.Ready();
    boss.HitDamage({1000, 0, true, 0.5f});
    fight.Frame();
    drops = fight.DropCount();
    state.ResumeTiming();
    for (int i = 0; i < 120; ++i) fight.Frame();
  }
  state.counters["drops"] = static_cast<double>(drops);
  state.counters["per_frame_ms"] = benchmark::Counter(static_cast<double>(state.iterations()) * 120.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BossDropsSettling)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
