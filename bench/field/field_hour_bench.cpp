// An hour of the real field headless: a new player's scripted hunt with a fixed seed, kept alive
// so the kills and the drops go on piling up, timed in ten-minute stretches. Each stretch reports
// game seconds per wall second ("x_00_10" ... "x_50_60") and the mobs alive on average
// ("mobs_00_10" ...); the worst frame and what was left on the ground at the end come with
// them; each stretch's --profile report goes to standard error.
// Run it with --benchmark_repetitions=5 for medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/frame_profile.h"
#include "app/scenes.h"
#include "app/script.h"
#include "app/script_player.h"
#include "data/data_manager.h"
#include "field/drop_names.h"
#include "field/field_names.h"
#include "field/mob_templates.h"
#include "hunt_script.h"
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
#include "platform/physics/physics_world.h"
#include "platform/render/graphics.h"
#include "scene/main_scene.h"
#include "shell/build_config.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStretchMinutes = 10;

// The main scene over a save database of its own, with the hunting script playing into it.
class Hunt {
 public:
  explicit Hunt(double seconds) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("dotori-bench-hour-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    if (!dotori::SaveStorage::OpenDatabase(folder_)) throw std::runtime_error("the save database did not open");
    engine::Time::ResetForTests();
    engine::Input::Reset();
    engine::Random::Seed(2);
    const std::filesystem::path assets = DOTORI_ASSET_DIR;
    engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
    engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>(assets));
    engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(dotori::build_config::OutboundLinks()));
    dotori::app::RegisterScenes();
    if (!scene_->Load(dotori::kMainScene)) throw std::runtime_error("the main scene did not load");
    dotori::app::ScriptParseResult parsed = dotori::app::ParseScript(dotori::scenario::HuntingScript(seconds));
    if (!parsed.ok()) throw std::runtime_error(parsed.error);
    dotori::app::ScriptPlayer::Hooks hooks;
    hooks.locate = [this](std::string_view target) { return dotori::app::LocateOnCanvas(*scene_, target); };
    script_ = std::make_unique<dotori::app::ScriptPlayer>(std::move(parsed.lines), std::move(hooks));
  }
  Hunt(const Hunt&) = delete;
  Hunt& operator=(const Hunt&) = delete;
  ~Hunt() {
    scene_.reset();
    dotori::SaveStorage::Close();
    engine::AudioDevice::Install(nullptr);
    engine::DeviceServices::Install(nullptr);
    engine::Graphics::Uninstall();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void Frame(dotori::app::FrameProfile& profile) {
    // The crowd would bring a new character down within a minute, and a revive clears the
    // ground: topped up before every frame, it hunts the whole hour.
    if (dotori::DataManager::instance) {
      dotori::PlayerData& player = dotori::DataManager::instance->player_data;
      player.current_hp = player.total_hp;
    }
    engine::Input::BeginFrame();
    script_->BeginFrame(now_);
    profile.BeginTick(*scene_);
    const Clock::time_point start = Clock::now();
    scene_->Tick(kFrame);
    profile.EndTick(*scene_, now_, std::chrono::duration<double>(Clock::now() - start).count());
    now_ += static_cast<double>(kFrame);
  }

  double Now() const { return now_; }
  const engine::PhysicsWorld* Physics() const { return scene_->FindService<engine::PhysicsWorld>(); }
  std::size_t ChildrenOf(const char* folder) const {
    const engine::GameObject* object = scene_->Find(folder);
    return object != nullptr ? object->ChildCount() : 0;
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>();
  std::unique_ptr<dotori::app::ScriptPlayer> script_;
  double now_ = 0.0;
};

std::string StretchName(int from_minutes, int to_minutes) {
  char name[32];
  std::snprintf(name, sizeof name, "x_%02d_%02d", from_minutes, to_minutes);
  return name;
}

void BM_HuntingHour(benchmark::State& state) {
  const int minutes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Hunt hunt(minutes * 60.0);
    double worst = 0.0;
    for (int from = 0; from < minutes; from += kStretchMinutes) {
      const int to = std::min(from + kStretchMinutes, minutes);
      const double end = to * 60.0 - 1e-6;
      dotori::app::FrameProfile profile;
      // How full the field was: it fills during the first minutes, so the first stretch has
      // fewer mobs to move than the others. Counted once a game second.
      double mobs_counted = 0.0;
      int counts = 0;
      int frame_index = 0;
      const Clock::time_point start = Clock::now();
      while (hunt.Now() < end) {
        const Clock::time_point frame_start = Clock::now();
        hunt.Frame(profile);
        const double frame = std::chrono::duration<double>(Clock::now() - frame_start).count();
        profile.EndFrame(frame);
        worst = std::max(worst, frame);
        if (++frame_index % 60 == 0) {
          mobs_counted += static_cast<double>(hunt.ChildrenOf(dotori::field_names::kMobFolder));
          ++counts;
        }
      }
      const double wall = std::chrono::duration<double>(Clock::now() - start).count();
      // Where the stretch's time went, as --profile shows it.
      std::cerr << "minutes " << from << " to " << to << ", ";
      profile.Report(std::cerr, (to - from) * 60.0, wall);
      state.counters[StretchName(from, to)] = (to - from) * 60.0 / wall;
      state.counters["mobs" + StretchName(from, to).substr(1)] = counts > 0 ? mobs_counted / counts : 0.0;
    }
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["drops_at_end"] = static_cast<double>(hunt.ChildrenOf(dotori::drop_names::kDropFolder));
    state.counters["mobs_at_end"] = static_cast<double>(hunt.ChildrenOf(dotori::field_names::kMobFolder));
    if (const engine::PhysicsWorld* physics = hunt.Physics()) {
      state.counters["bodies_at_end"] = static_cast<double>(physics->BodyCount());
      state.counters["awake_at_end"] = static_cast<double>(physics->AwakeBodyCount());
    }
    state.counters["kills"] = static_cast<double>(dotori::DataManager::instance->record_data.mob_kill_count);
  }
}
BENCHMARK(BM_HuntingHour)->Arg(60)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// The same hour with mobs walking as Box2D dynamic bodies instead of particles.
void BM_HuntingHourMobsAsBox2DBodies(benchmark::State& state) {
  const engine::BodyType saved = dotori::MobBodyType();
  dotori::SetMobBodyType(engine::BodyType::Dynamic);
  BM_HuntingHour(state);
  dotori::SetMobBodyType(saved);
}
BENCHMARK(BM_HuntingHourMobsAsBox2DBodies)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
