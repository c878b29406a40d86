#include "app/headless_runner.h"

#include <iostream>

#include "app/run_setup.h"
#include "app/scenes.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace dotori::app {

int RunHeadless(const Options& options) {
  if (!options.seconds && options.script_path.empty()) {
    std::cerr << "dotori: --headless needs --seconds N or --script FILE to know when to stop\n";
    return 2;
  }
  engine::Scene scene;
  ScriptPlayer::Hooks hooks;
  hooks.dump = [] { PrintStateDump(); };
  hooks.error = [](const std::string& message) { engine::Log(message); };
  hooks.locate = [&scene](std::string_view target) { return LocateOnCanvas(scene, target); };
  hooks.screenshot = [](const std::string&) { engine::Log("screenshot skipped: there is no window in --headless"); };
  RunSetup setup = PrepareRun(options, std::move(hooks));
  if (!setup.error.empty()) {
    std::cerr << "dotori: " << setup.error << '\n';
    return 2;
  }
  engine::Input::Reset();
  if (!scene.Load(setup.scene_name)) return 1;

  double now = 0.0;
  while (true) {
    if (options.seconds && now + 1e-9 >= *options.seconds) break;
    engine::Input::BeginFrame();
    if (setup.script) {
      if (!options.seconds && setup.script->Finished()) break;
      setup.script->BeginFrame(now);
    }
    scene.Tick(kHeadlessFrame);
    now += static_cast<double>(kHeadlessFrame);
  }
  scene.NotifyQuit();
  if (options.dump_state) PrintStateDump();
  return setup.script && setup.script->ErrorCount() > 0 ? 3 : 0;
}

}  // namespace dotori::app
