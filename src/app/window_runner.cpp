#include "app/window_runner.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/asset_location.h"
#include "app/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_frontend.h"

namespace dotori::app {
namespace {

// Input from the window's events (and the script), drawing every frame.
class WindowFrames : public FrameBackend {
 public:
  WindowFrames(engine::SdlFrontend& frontend, const Options& options, bool scripted)
      : frontend_(frontend), options_(options), scripted_(scripted),
        // A scripted or timed run plays at a fixed frame time so it replays the same way.
        fixed_frames_(scripted || options.seconds.has_value()) {}

  // The script's screenshot lines, written from the frame they ran in.
  void RequestScreenshot(const std::string& path) { pending_screenshot_ = path; }

  bool BeginFrame() override {
    frame_start_ = std::chrono::steady_clock::now();
    // The clock starts at the first frame, not before the scene's loading.
    if (!started_) last_start_ = frame_start_;
    started_ = true;
    return frontend_.PumpEvents();
  }

  float FrameSeconds() override {
    const auto now = std::chrono::steady_clock::now();
    const float real = std::chrono::duration<float>(now - last_start_).count();
    last_start_ = now;
    return fixed_frames_ ? kHeadlessFrame : real;
  }

  void EndFrame(engine::Scene& scene, bool last) override {
    engine::RenderDevice& device = frontend_.Device();
    auto& renderer = scene.Service<engine::RenderSystem>();
    device.BeginFrame(renderer.ClearColor());
    renderer.Draw(device);
    if (!pending_screenshot_.empty()) {
      if (!device.SaveScreenshot(pending_screenshot_)) {
        std::cerr << "dotori: cannot write screenshot " << pending_screenshot_ << '\n';
        ++failed_screenshots_;
      }
      pending_screenshot_.clear();
    }
    if (last && !options_.screenshot_path.empty()) {
      screenshot_written_ = device.SaveScreenshot(options_.screenshot_path);
      if (!screenshot_written_) ++failed_screenshots_;
    }
    device.EndFrame();
    // The software renderer presents at once; hold the frame to 60 a second so the game does not
    // spin a core for nothing. A scripted replay has its own clock and runs as fast as it can.
    if (!frontend_.PresentWaitsForDisplay() && !scripted_) {
      const auto frame_end = frame_start_ + std::chrono::microseconds(16667);
      if (std::chrono::steady_clock::now() < frame_end) std::this_thread::sleep_until(frame_end);
    }
  }

  bool ScreenshotWritten() const { return screenshot_written_; }
  int FailedScreenshots() const { return failed_screenshots_; }

 private:
  engine::SdlFrontend& frontend_;
  const Options& options_;
  bool scripted_;
  bool fixed_frames_;
  bool started_ = false;
  std::chrono::steady_clock::time_point frame_start_;
  std::chrono::steady_clock::time_point last_start_;
  std::string pending_screenshot_;
  bool screenshot_written_ = false;
  int failed_screenshots_ = 0;
};

}  // namespace

std::unique_ptr<engine::SdlFrontend> OpenGameWindow(const Options& options, std::string& error) {
  engine::SdlFrontendOptions frontend_options;
  frontend_options.width = options.window_width;
  frontend_options.height = options.window_height;
  frontend_options.asset_dir = AssetDirectory();
  frontend_options.links = GameLinkTable();
  return engine::SdlFrontend::Open(frontend_options, error);
}

int RunWindow(engine::SdlFrontend& frontend, const Options& options, const RunPlan& plan) {
  engine::Scene scene;
  StartRun(options);
  WindowFrames frames(frontend, options, plan.script.has_value());
  std::unique_ptr<ScriptPlayer> script =
      MakeScriptPlayer(plan, scene, [&frames](const std::string& path) { frames.RequestScreenshot(path); });
  if (!scene.Load(plan.scene_name)) return 1;
  RunFrames(scene, frames, options, script.get());
  scene.NotifyQuit();
  if (options.dump_state) PrintStateDump();
  if (!options.screenshot_path.empty() && !frames.ScreenshotWritten()) {
    std::cerr << "dotori: cannot write screenshot " << options.screenshot_path << '\n';
  }
  // A picture that was asked for and not written is a failed run, not a success.
  if (frames.FailedScreenshots() > 0) return kScriptLineFailed;
  return RunExitCode(script.get());
}

}  // namespace dotori::app
