// Plays the field headless with mobs walking as particle bodies or as Box2D's dynamic bodies, for
// comparing the two: the kills, level and deaths at the end, and with --trace every mob's and the
// character's state each frame, so two runs on one seed can be compared line by line.
//   mob_body_compare --body=particle|box2d --play=auto|hunt --seed=N --seconds=S [--trace=FILE]
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/scenes.h"
#include "app/script.h"
#include "app/script_player.h"
#include "data/data_manager.h"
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
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/graphics.h"
#include "platform/ui/button.h"
#include "scene/main_scene.h"
#include "scene/main_scene_paths.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"

namespace {

// Runs the game's main scene without a window or sound and steps it at a fixed 60 frames per
// simulated second, so a run's length depends on frame count and not on the machine's speed. The
// arguments become an Options, which one function then carries through setup, play, result line
// and teardown. Two ways of playing share the same frame-stepping lambda: a parsed script feeding
// input each frame, or button clicks made directly on scene objects between stretches of frames.
// Whatever throws on the way ends in main as a message and exit code 2.
constexpr float kFrame = 1.0f / 60.0f;

struct Options {
  engine::BodyType body = engine::BodyType::Particle;
  bool hunt = false;
  std::uint64_t seed = 5;
  double seconds = 120.0;
  // Empty means no trace is written.
  std::string trace;
};

// Matches by prefix and leaves value untouched on a mismatch. The keys include their equals sign,
// so "--seed=7" against "--seed=" gives "7", and "--seconds=7" can't match it.
bool Take(std::string_view arg, std::string_view key, std::string& value) {
  if (arg.substr(0, key.size()) != key) return false;
  value = std::string(arg.substr(key.size()));
  return true;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string v;
    const std::string_view arg = argv[i];
    if (Take(arg, "--body=", v)) {
      // Any value other than "box2d" selects particle bodies; --play treats everything but "hunt"
      // as auto in the same way.
      o.body = v == "box2d" ? engine::BodyType::Dynamic : engine::BodyType::Particle;
    } else if (Take(arg, "--play=", v)) {
      o.hunt = v == "hunt";
    } else if (Take(arg, "--seed=", v)) {
      // std::stoull and std::stod throw on text that doesn't start with a number, which main
      // reports like an unknown argument.
      o.seed = std::stoull(v);
    } else if (Take(arg, "--seconds=", v)) {
      o.seconds = std::stod(v);
    } else if (Take(arg, "--trace=", v)) {
      o.trace = v;
    } else {
      throw std::runtime_error("unknown argument " + std::string(arg));
    }
  }
  return o;
}

// Invokes the button's handler directly, bypassing the input system. A missing or inactive object
// is skipped silently, so callers may click dialogs that might not be showing.
void Click(engine::Scene& scene, const std::string& path) {
  engine::GameObject* object = scene.Find(path);
  if (object == nullptr || !object->activeInHierarchy()) return;
  if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Invoke();
}

void Trace(std::ostream& out, long frame, engine::Scene& scene) {
  if (const engine::GameObject* player = scene.Find("Player")) {
    const engine::Vec2 p = player->position();
    out << frame << " player " << p.x << ' ' << p.y;
    if (dotori::DataManager::instance) out << " hp " << dotori::DataManager::instance->player_data.current_hp;
    out << '\n';
  }
  const engine::GameObject* folder = scene.Find(dotori::field_names::kMobFolder);
  if (folder == nullptr) return;
  // The number written is the mob's position in the folder at this frame, not a lasting identity.
  for (std::size_t i = 0; i < folder->ChildCount(); ++i) {
    const engine::GameObject& mob = folder->Child(i);
    const engine::Vec2 p = mob.position();
    out << frame << " mob " << i << ' ' << p.x << ' ' << p.y << " scale " << mob.localScale().x;
    if (const auto* body = mob.GetComponent<engine::Rigidbody2D>()) {
      const engine::Vec2 v = body->velocity();
      out << " v " << v.x << ' ' << v.y;
    }
    if (const engine::GameObject* model = mob.FindChild(dotori::field_names::kModel)) {
      if (const auto* anim = model->GetComponent<engine::Animator>()) out << ' ' << anim->CurrentStateName();
    }
    out << '\n';
  }
}

int Run(const Options& o) {
  const std::filesystem::path assets = DOTORI_ASSET_DIR;
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("dotori-mob-compare-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkdtemp overwrites the X's in pattern with the name it created, so the folder path can only be
  // taken from pattern afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path folder = pattern;
  engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
  engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>(assets));
  engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(dotori::build_config::OutboundLinks()));
  dotori::app::RegisterScenes();
  dotori::SetMobBodyType(o.body);
  // The folder is new and empty, so no save from an earlier run can influence this one.
  if (!dotori::SaveStorage::OpenDatabase(folder)) throw std::runtime_error("the save database did not open");
  engine::Time::ResetForTests();
  engine::Input::Reset();
  // Seeded before the scene loads, so that random draws made during loading also follow the seed.
  engine::Random::Seed(o.seed);
  auto scene = std::make_unique<engine::Scene>();
  if (!scene->Load(dotori::kMainScene)) throw std::runtime_error("the main scene did not load");

  std::ofstream trace;
  if (!o.trace.empty()) trace.open(o.trace);
  long frame = 0;
  double now = 0.0;
  std::unique_ptr<dotori::app::ScriptPlayer> script;
  if (o.hunt) {
    dotori::app::ScriptParseResult parsed = dotori::app::ParseScript(dotori::scenario::HuntingScript(o.seconds));
    if (!parsed.ok()) throw std::runtime_error(parsed.error);
    dotori::app::ScriptPlayer::Hooks hooks;
    // The hook holds a reference to the scene pointer, so the script must not be stepped once
    // scene has been reset.
    hooks.locate = [&scene](std::string_view target) { return dotori::app::LocateOnCanvas(*scene, target); };
    script = std::make_unique<dotori::app::ScriptPlayer>(std::move(parsed.lines), std::move(hooks));
  }
  // Runs whole frames until the span is covered: 0.5 gives 30 frames and 1.0 gives 60. The clock
  // and frame number live outside the lambda, so they continue across calls.
  auto frames = [&](double seconds) {
    for (double t = 0.0; t < seconds; t += static_cast<double>(kFrame)) {
      // As the hour's benchmark does, the hunting character is kept alive.
      if (o.hunt && dotori::DataManager::instance) {
        dotori::PlayerData& player = dotori::DataManager::instance->player_data;
        player.current_hp = player.total_hp;
      }
      // Order matters: input starts its new frame, the script then acts for the current time, and
      // the tick comes last, so the trace shows the state after the tick.
      engine::Input::BeginFrame();
      if (script) script->BeginFrame(now);
      scene->Tick(kFrame);
      now += static_cast<double>(kFrame);
      if (trace.is_open()) Trace(trace, frame, *scene);
      ++frame;
    }
  };
  // Counted only in auto play; a hunt run reports 0.
  long long deaths = 0;
  if (o.hunt) {
    frames(o.seconds);
  } else {
    using dotori::paths::kDialogs;
    using dotori::paths::kHud;
    using dotori::paths::kPopups;
    const auto under = [](const char* layer, const char* name) { return std::string(layer) + "/" + name; };
    // These opening waits come on top of the requested seconds: 5.5 seconds, or 330 frames, pass
    // before the loop below starts.
    frames(0.5);
    Click(*scene, under(kPopups, dotori::paths::kTutorialPopup) + "/" + dotori::paths::kCloseButton);
    frames(5.0);
    Click(*scene, under(kDialogs, dotori::paths::kUpdateDialog) + "/" + dotori::paths::kOkButton);
    const std::string auto_button = under(kHud, dotori::paths::kAutoButton);
    const std::string death = under(kPopups, dotori::paths::kDeathPopup);
    const std::string revive = death + "/" + dotori::paths::kContent + "/" + dotori::paths::kReviveButton;
    // Each pass counts as one second even when a revival adds half a second more, so 120 seconds
    // with two deaths simulates 121 here. A fractional length rounds up: 2.5 makes three passes.
    for (double t = 0.0; t < o.seconds; t += 1.0) {
      if (scene->Find(death)->activeInHierarchy()) {
        ++deaths;
        Click(*scene, revive);
        frames(0.5);
      }
      // Checked on every pass, so auto play that has gone off is switched on again at the next
      // one.
      if (!dotori::GameManager::instance->auto_play) Click(*scene, auto_button);
      frames(1.0);
    }
  }
  std::cout << "body " << (o.body == engine::BodyType::Dynamic ? "box2d" : "particle") << " play "
            << (o.hunt ? "hunt" : "auto") << " seed " << o.seed << " seconds " << o.seconds << " kills "
            << dotori::DataManager::instance->record_data.mob_kill_count << " level "
            << dotori::DataManager::instance->player_data.level << " deaths " << deaths << '\n';
  // The scene is told to quit and destroyed while storage and devices are still installed; storage
  // is closed before its folder is deleted.
  scene->NotifyQuit();
  scene.reset();
  dotori::SaveStorage::Close();
  engine::AudioDevice::Install(nullptr);
  engine::DeviceServices::Install(nullptr);
  engine::Graphics::Uninstall();
  std::error_code ignored;
  // The error_code overload keeps a failed deletion from throwing and turning a finished run into
  // an error.
  std::filesystem::remove_all(folder, ignored);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(Parse(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "mob_body_compare: " << e.what() << '\n';
    return 2;
  }
}
