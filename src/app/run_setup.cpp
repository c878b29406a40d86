/*
 * Prepares a run and judges it afterwards. PlanRun settles the scene, the profile target and the
 * script while nothing has started yet, so a mistake costs no play time. StartRun then seeds the
 * random source and resets input, and MakeScriptPlayer connects the planned script to the live
 * scene. When the run is over, RunExitCode turns the player's error count into the process's exit
 * code.
 */
#include "app/run_setup.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <type_traits>

#include "app/scenes.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/state_dump.h"
#include "platform/core/templates.h"
#include "platform/input/input.h"

namespace dotori::app {

// Needs RegisterScenes to have run, otherwise the main scene is not found and the demo is chosen.
// A name from --scene is returned unchecked; PlanRun looks it up.
std::string StartScene(const Options& options) {
  if (!options.scene.empty()) return options.scene;
  if (engine::SceneBuilders::Find(kMainScene) != nullptr) return kMainScene;
  return kDemoSceneName;
}

std::optional<RunPlan> PlanRun(const Options& options, std::string& error) {
  RunPlan plan;
  RegisterScenes();
  plan.scene_name = StartScene(options);
  if (engine::SceneBuilders::Find(plan.scene_name) == nullptr) {
    error = "--scene: unknown scene \"" + plan.scene_name + "\" (scenes: " + kMainScene + ", " + kDemoSceneName + ")";
    return std::nullopt;
  }
  if (!options.profile_path.empty() && options.profile_path != kProfileToStandardError) {
    // Found out before the run, not after an hour of it.
    std::error_code ignored;
    const std::filesystem::path profile(options.profile_path);
    // A bare name such as "times.txt" has no parent path, so the current folder is tested. The
    // error_code overloads report false on failure instead of throwing, so an unreadable folder is
    // refused as well.
    const std::filesystem::path folder = profile.has_parent_path() ? profile.parent_path() : ".";
    if (std::filesystem::is_directory(profile, ignored) || !std::filesystem::is_directory(folder, ignored)) {
      error = "--profile \"" + options.profile_path + "\": not a file in an existing folder";
      return std::nullopt;
    }
  }
  if (options.script_path.empty()) return plan;
  ScriptParseResult parsed = LoadScript(options.script_path);
  if (!parsed.ok()) {
    error = "--script \"" + options.script_path + "\": " + parsed.error;
    return std::nullopt;
  }
  if (options.headless) {
    // The player would meet such a line only when its time came, so the whole script is searched
    // up front.
    for (const ScriptLine& line : parsed.lines) {
      if (std::holds_alternative<ScreenshotCommand>(line.command)) {
        error = "--script \"" + options.script_path + "\": line " + std::to_string(line.line_number) +
                ": screenshot needs a window: nothing is drawn with --headless";
        return std::nullopt;
      }
    }
  }
  // Set even for a script with no commands, so an empty file still gets a player, unlike a run
  // without --script.
  plan.script = std::move(parsed.lines);
  return plan;
}

void StartRun(const Options& options) {
  // The clock's tick count differs from run to run, so only --seed makes the random sequence
  // repeatable.
  const std::uint64_t seed =
      options.seed ? *options.seed
                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::Seed(seed);
  engine::Input::Reset();
}

std::unique_ptr<ScriptPlayer> MakeScriptPlayer(const RunPlan& plan, engine::Scene& scene,
                                               std::function<void(const std::string&)> screenshot) {
  if (!plan.script) return nullptr;
  ScriptPlayer::Hooks hooks;
  hooks.dump = [] { PrintStateDump(); };
  hooks.error = [](const std::string& message) { engine::Log(message); };
  // Holds the scene by reference, so the scene must outlive the player. RunWindow ensures this by
  // declaring the scene first.
  hooks.locate = [&scene](std::string_view target) { return LocateOnCanvas(scene, target); };
  hooks.screenshot = std::move(screenshot);
  // The lines are copied because the plan is const and stays usable.
  return std::make_unique<ScriptPlayer>(*plan.script, std::move(hooks));
}

// A null player means the run had no script and counts as success. One failed line is enough for
// code 3.
int RunExitCode(const ScriptPlayer* script) { return script != nullptr && script->ErrorCount() > 0 ? kScriptLineFailed : 0; }

// Invalid UTF-8 in stored texts (a nickname) becomes U+FFFD instead of stopping the dump.
void PrintStateDump() {
  std::cout << engine::StateDump::Collect().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace dotori::app
