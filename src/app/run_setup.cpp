#include "app/run_setup.h"

#include <chrono>
#include <iostream>

#include "app/scenes.h"
#include "platform/core/random.h"
#include "platform/core/state_dump.h"
#include "platform/core/templates.h"

namespace dotori::app {

std::string StartScene(const Options& options) {
  if (!options.scene.empty()) return options.scene;
  if (engine::SceneBuilders::Find(kMainSceneName) != nullptr) return kMainSceneName;
  return kDemoSceneName;
}

RunSetup PrepareRun(const Options& options, ScriptPlayer::Hooks hooks) {
  RunSetup setup;
  const std::uint64_t seed =
      options.seed ? *options.seed
                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::Seed(seed);
  RegisterScenes();
  setup.scene_name = StartScene(options);
  if (engine::SceneBuilders::Find(setup.scene_name) == nullptr) {
    setup.error = "unknown scene \"" + setup.scene_name + "\"";
    return setup;
  }
  if (!options.script_path.empty()) {
    ScriptParseResult parsed = LoadScript(options.script_path);
    if (!parsed.ok()) {
      setup.error = options.script_path + ": " + parsed.error;
      return setup;
    }
    setup.script = std::make_unique<ScriptPlayer>(std::move(parsed.lines), std::move(hooks));
  }
  return setup;
}

// Invalid UTF-8 in stored texts (a nickname) becomes U+FFFD instead of stopping the dump.
void PrintStateDump() {
  std::cout << engine::StateDump::Collect().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace dotori::app
