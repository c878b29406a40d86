#include "app/headless_runner.h"

#include "app/asset_location.h"
#include "app/frame_loop.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/scene.h"
#include "platform/headless/null_render_device.h"
#include "platform/input/device_services.h"
#include "platform/input/input.h"
#include "platform/input/null_device_services.h"
#include "platform/render/graphics.h"

namespace dotori::app {
namespace {

// Input comes from the script alone, time is fixed and nothing is drawn.
class HeadlessFrames : public FrameBackend {
 public:
  bool BeginFrame() override {
    engine::Input::BeginFrame();
    return false;
  }
  float FrameSeconds() override { return kHeadlessFrame; }
  void EndFrame(engine::Scene&, bool) override {}
};

}  // namespace

int RunHeadless(const Options& options, const RunPlan& plan) {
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
  StartRun(options);
  std::unique_ptr<ScriptPlayer> script = MakeScriptPlayer(plan, scene, nullptr);
  if (!scene.Load(plan.scene_name)) return 1;
  HeadlessFrames frames;
  RunFrames(scene, frames, options, script.get());
  scene.NotifyQuit();
  if (options.dump_state) PrintStateDump();
  return RunExitCode(script.get());
}

}  // namespace dotori::app
