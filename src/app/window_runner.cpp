#include "app/window_runner.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/asset_location.h"
#include "app/run_setup.h"
#include "app/scenes.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/device_services.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_device_services.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_input_pump.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"

namespace dotori::app {
namespace {

void UpdateGeometry(engine::SdlWindow& window, engine::RenderDevice& device, engine::SdlInputPump& pump) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window.Handle(), &w, &h);
  pump.SetWindowGeometry(w, h, device.OutputWidth(), device.OutputHeight());
}

// Everything the window build installs, torn down in reverse order before SDL goes.
struct Backends {
  std::unique_ptr<engine::SdlWindow> window;
  std::shared_ptr<engine::SdlRenderDevice> device;
  std::unique_ptr<engine::SdlInputPump> pump;
  ~Backends() {
    pump.reset();
    engine::AudioDevice::Install(nullptr);
    engine::DeviceServices::Install(nullptr);
    engine::Graphics::Uninstall();
    device.reset();
    window.reset();
  }
};

}  // namespace

int RunWindow(const Options& options) {
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  const std::filesystem::path assets = AssetDirectory();
  std::string error;
  Backends b;
  engine::SdlWindowOptions window_options;
  window_options.width = options.window_width;
  window_options.height = options.window_height;
  b.window = engine::SdlWindow::Open(window_options, error);
  if (!b.window) {
    std::cerr << "dotori: " << error << '\n';
    return 1;
  }
  std::unique_ptr<engine::SdlFonts> fonts = engine::SdlFonts::Open(engine::FontPaths{}, error);
  if (!fonts) {
    std::cerr << "dotori: " << error << '\n';
    return 1;
  }
  b.device = engine::SdlRenderDevice::Create(*b.window, assets, std::move(fonts), {}, error);
  if (!b.device) {
    std::cerr << "dotori: " << error << '\n';
    return 1;
  }
  engine::Graphics::Install(b.device, assets);
  engine::AudioDevice::Install(std::make_shared<engine::SdlAudioDevice>(assets));
  engine::DeviceServices::Install(std::make_shared<engine::SdlDeviceServices>(GameLinkTable()));
  b.pump = std::make_unique<engine::SdlInputPump>();
  UpdateGeometry(*b.window, *b.device, *b.pump);

  engine::Scene scene;
  std::string pending_screenshot;
  ScriptPlayer::Hooks hooks;
  hooks.dump = [] { PrintStateDump(); };
  hooks.error = [](const std::string& message) { engine::Log(message); };
  hooks.locate = [&scene](std::string_view target) { return LocateOnCanvas(scene, target); };
  hooks.screenshot = [&pending_screenshot](const std::string& path) { pending_screenshot = path; };
  RunSetup setup = PrepareRun(options, std::move(hooks));
  if (!setup.error.empty()) {
    std::cerr << "dotori: " << setup.error << '\n';
    return 2;
  }
  if (!scene.Load(setup.scene_name)) return 1;

  // A scripted or timed run plays at a fixed frame time so it replays the same way; the vsync
  // still paces it. A normal run follows the real clock.
  const bool fixed_frames = setup.script != nullptr || options.seconds.has_value();
  auto last = std::chrono::steady_clock::now();
  double game_time = 0.0;
  bool last_frame = false;
  while (!last_frame) {
    engine::PumpResult events = b.pump->Pump();
    if (events.quit || engine::DeviceServices::Current().QuitRequested()) break;
    if (events.toggle_fullscreen) b.window->ToggleFullscreen();
    if (events.resized || events.toggle_fullscreen) UpdateGeometry(*b.window, *b.device, *b.pump);
    if (setup.script) {
      if (!options.seconds && setup.script->Finished()) last_frame = true;
      setup.script->BeginFrame(game_time);
    }
    const auto now = std::chrono::steady_clock::now();
    const float real_dt = std::chrono::duration<float>(now - last).count();
    last = now;
    const float dt = fixed_frames ? kHeadlessFrame : real_dt;
    scene.Tick(dt);
    game_time += static_cast<double>(dt);
    if (options.seconds && game_time + 1e-9 >= *options.seconds) last_frame = true;

    auto& renderer = scene.Service<engine::RenderSystem>();
    b.device->BeginFrame(renderer.ClearColor());
    renderer.Draw(*b.device);
    if (!pending_screenshot.empty()) {
      if (!b.device->SaveScreenshot(pending_screenshot)) engine::Log("cannot write screenshot " + pending_screenshot);
      pending_screenshot.clear();
    }
    if (last_frame && !options.screenshot_path.empty() && !b.device->SaveScreenshot(options.screenshot_path)) {
      std::cerr << "dotori: cannot write screenshot " << options.screenshot_path << '\n';
    }
    b.device->EndFrame();
    // The software renderer presents at once; hold the frame to 60 a second so the game does not
    // spin a core for nothing. A scripted replay has its own clock and runs as fast as it can.
    if (!b.device->PresentWaitsForDisplay() && !setup.script) {
      const auto frame_end = now + std::chrono::microseconds(16667);
      if (std::chrono::steady_clock::now() < frame_end) std::this_thread::sleep_until(frame_end);
    }
  }
  scene.NotifyQuit();
  if (options.dump_state) PrintStateDump();
  return setup.script && setup.script->ErrorCount() > 0 ? 3 : 0;
}

}  // namespace dotori::app
