#include "app/headless_runner.h"

#include <iostream>

#include "app/asset_location.h"
#include "app/run_setup.h"
#include "app/scenes.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/headless/null_render_device.h"
#include "platform/input/device_services.h"
#include "platform/input/input.h"
#include "platform/input/null_device_services.h"
#include "platform/render/graphics.h"

namespace dotori::app {

int RunHeadless(const Options& options) {
  if (!options.seconds && options.script_path.empty()) {
    std::cerr << "dotori: --headless needs --seconds N or --script FILE to know when to stop\n";
    return 2;
  }
  // The null backends answer like the real ones (picture sizes, text measures, known clips), so
  // the game lays itself out and decides exactly as it does in a window.
  const std::filesystem::path assets = AssetDirectory();
  struct Installed {
    ~Installed() {
      engine::AudioDevice::Install(nullptr);
      engine::DeviceServices::Install(nullptr);
      engine::Graphics::Uninstall();
    }
  } installed;
  engine::Graphics::Install(std::make_shared<engine::NullRenderDevice>(assets), assets);
  engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>(assets));
  engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(GameLinkTable()));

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
