// Two hours of game time of a new player's auto-play, headless at 60 frames a second, reviving
// and switching auto-play on again after each fall: the wall time it takes and how many game
// seconds pass in one wall second.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/scenes.h"
#include "data/data_manager.h"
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
#include "platform/ui/button.h"
#include "scene/main_scene.h"
#include "scene/main_scene_paths.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string Under(const char* layer, const char* name) { return std::string(layer) + "/" + name; }

// Runs the button's handlers directly, with no pointer input. A missing or inactive object, or one
// without a button, is silently passed over, so a popup that never opened does no harm.
void Click(engine::Scene& scene, const std::string& path) {
  engine::GameObject* object = scene.Find(path);
  if (object == nullptr || !object->activeInHierarchy()) return;
  if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Invoke();
}

void BM_TwoHoursOfAutoPlay(benchmark::State& state) {
  using dotori::paths::kDialogs;
  using dotori::paths::kHud;
  using dotori::paths::kPopups;
  const std::filesystem::path assets = DOTORI_ASSET_DIR;
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("dotori-bench-auto-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside the string itself, so the folder path can only be taken from
  // it afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path folder = pattern;
  engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
  engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>(assets));
  engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(dotori::build_config::OutboundLinks()));
  dotori::app::RegisterScenes();
  const double game_seconds = static_cast<double>(state.range(0));
  long long deaths = 0;
  long long kills = 0;
  int level = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration starts from an empty folder, so no level or kills carry over. The database
    // that used it was closed at the end of the iteration before.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (!dotori::SaveStorage::OpenDatabase(folder)) throw std::runtime_error("the save database did not open");
    engine::Time::ResetForTests();
    engine::Input::Reset();
    // The fixed seed gives each iteration the same random sequence from its start.
    engine::Random::Seed(5);
    auto scene = std::make_unique<engine::Scene>();
    if (!scene->Load(dotori::kMainScene)) throw std::runtime_error("the main scene did not load");
    state.ResumeTiming();

    auto frames = [&scene](double seconds) {
      // kFrame as a float lies just above 1/60, so 0.5 seconds makes 30 frames and 1.0 makes 60,
      // without an extra one from rounding.
      for (double t = 0.0; t < seconds; t += static_cast<double>(kFrame)) {
        engine::Input::BeginFrame();
        scene->Tick(kFrame);
      }
    };
    frames(0.5);
    Click(*scene, Under(kPopups, dotori::paths::kTutorialPopup) + "/" + dotori::paths::kCloseButton);
    frames(5.0);
    Click(*scene, Under(kDialogs, dotori::paths::kUpdateDialog) + "/" + dotori::paths::kOkButton);
    const std::string auto_button = Under(kHud, dotori::paths::kAutoButton);
    const std::string death = Under(kPopups, dotori::paths::kDeathPopup);
    const std::string revive = death + "/" + dotori::paths::kContent + "/" + dotori::paths::kReviveButton;
    // One turn is one second of play, so a fall is noticed at the next turn, up to a second late.
    // The half second after a revive runs on top of t.
    for (double t = 0.0; t < game_seconds; t += 1.0) {
      if (scene->Find(death)->activeInHierarchy()) {
        ++deaths;
        Click(*scene, revive);
        frames(0.5);
      }
      // Pressed only while auto-play is off, so a hunt already running is left alone.
      if (!dotori::GameManager::instance->auto_play) Click(*scene, auto_button);
      frames(1.0);
    }
    // Read while the scene still stands. Kills and level are overwritten by each iteration, while
    // deaths add up and are averaged below.
    kills = dotori::DataManager::instance->record_data.mob_kill_count;
    level = dotori::DataManager::instance->player_data.level;

    state.PauseTiming();
    // The order matters: the scene hears of the quit and is destroyed while the database is still
    // open, and only then is the database closed.
    scene->NotifyQuit();
    scene.reset();
    dotori::SaveStorage::Close();
    state.ResumeTiming();
  }
  // kIsRate divides by the measured time: 7,200 game seconds run in 36 wall seconds would show
  // 200.
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(game_seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["kills"] = static_cast<double>(kills);
  state.counters["level"] = level;
  state.counters["deaths"] = static_cast<double>(deaths) / static_cast<double>(state.iterations());
  engine::AudioDevice::Install(nullptr);
  engine::DeviceServices::Install(nullptr);
  engine::Graphics::Uninstall();
  // With an error code the removal reports failure instead of throwing, so leftover files cannot
  // end the run.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
// The argument is game seconds: a two-minute run, then the full two hours, each played once.
BENCHMARK(BM_TwoHoursOfAutoPlay)->Arg(120)->Arg(7200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
