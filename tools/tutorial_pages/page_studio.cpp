/*
 * Runs the main scene with no window and turns its current state into a PNG. Open puts the
 * engine's shared services in place (graphics, audio, device services, the save store), the scene
 * made by Load runs over them, and the destructor takes them down. Load has to come before any
 * frame, script or capture, since those use the scene pointer without a check. Game time moves by
 * one fixed step per tick, and Capture draws what the last tick left without ticking again.
 */
#include "tutorial_pages/page_studio.h"

#include <exception>

#include <utility>
#include <vector>

#include "app/scenes.h"
#include "app/script.h"
#include "app/script_player.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/random.h"
#include "platform/input/device_services.h"
#include "platform/input/input.h"
#include "platform/input/null_device_services.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/store/in_memory_store.h"
#include "shell/build_config.h"
#include "shell/scene_names.h"
#include "tutorial_pages/shrink.h"

namespace dotori::pages {
namespace {

// RunFor's 60.0 is this step turned round, so change both together or its seconds drift from game
// time.
constexpr float kFrame = 1.0f / 60.0f;
// Every picture starts from the same draw, so a build makes the same pictures each time.
constexpr std::uint64_t kSeed = 20200203;

}  // namespace

std::unique_ptr<PageStudio> PageStudio::Open(const std::filesystem::path& asset_dir, std::string& error) {
  std::unique_ptr<engine::SdlFonts> fonts = engine::SdlFonts::Open(engine::FontPaths{}, error);
  if (!fonts) return nullptr;
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  std::unique_ptr<PageStudio> studio(new PageStudio());
  studio->device_ = engine::SdlRenderDevice::CreateOffscreen(kSceneWidth, kSceneHeight, asset_dir, std::move(fonts), error);
  if (!studio->device_) return nullptr;
  engine::Graphics::Install(studio->device_, asset_dir);
  engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>(asset_dir));
  engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(build_config::OutboundLinks()));
  SaveStorage::Install(std::make_unique<engine::InMemoryStore>());
  engine::Random::Seed(kSeed);
  engine::Input::Reset();
  app::RegisterScenes();
  return studio;
}

PageStudio::~PageStudio() {
  // The scene goes first, while the services it ran over are still installed.
  scene_.reset();
  SaveStorage::Close();
  engine::AudioDevice::Install(nullptr);
  engine::DeviceServices::Install(nullptr);
  engine::Graphics::Uninstall();
}

void PageStudio::Load() {
  if (scene_) scene_->NotifyQuit();
  // The old scene is gone before the new one is built, so the two never exist together.
  scene_.reset();
  scene_ = std::make_unique<engine::Scene>();
  scene_->Load(kMainScene);
}

void PageStudio::Frame() {
  engine::Input::BeginFrame();
  scene_->Tick(kFrame);
}

void PageStudio::FrameWith(const std::function<void()>& feed) {
  engine::Input::BeginFrame();
  feed();
  scene_->Tick(kFrame);
}

void PageStudio::RunFor(double seconds) {
  // Rounds to the nearest whole frame: 0.01 s gives 0.6 + 0.5, cut to 1 frame, and 0.005 s gives
  // none.
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) Frame();
}

bool PageStudio::Play(std::string_view script, std::string& error) {
  app::ScriptParseResult parsed = app::ParseScript(std::string(script));
  if (!parsed.ok()) {
    error = parsed.error;
    return false;
  }
  app::ScriptPlayer::Hooks hooks;
  hooks.locate = [this](std::string_view target) { return app::LocateOnCanvas(*scene_, target); };
  // A later failure overwrites an earlier one.
  hooks.error = [&error](const std::string& message) { error = message; };
  app::ScriptPlayer player(std::move(parsed.lines), std::move(hooks));
  double now = 0.0;
  while (!player.Finished()) {
    engine::Input::BeginFrame();
    // The script's input goes in between clearing the last frame's edges and the tick, so the
    // scene sees it in that same tick.
    player.BeginFrame(now);
    scene_->Tick(kFrame);
    now += static_cast<double>(kFrame);
  }
  return player.ErrorCount() == 0;
}

bool PageStudio::Capture(const std::filesystem::path& png, std::string& error) {
  auto& renderer = scene_->Service<engine::RenderSystem>();
  device_->BeginFrame(renderer.ClearColor());
  renderer.Draw(*device_);
  // Read after Draw and before EndFrame, while this frame is still the open one.
  const std::vector<engine::Color> frame = device_->ReadPixels({0, 0, kSceneWidth, kSceneHeight});
  device_->EndFrame();
  if (frame.empty()) {
    error = "cannot read the drawn frame";
    return false;
  }
  try {
    assetgen::SavePng(Shrink(frame, kSceneWidth, kSceneHeight, kPictureWidth, kPictureHeight), png);
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

}  // namespace dotori::pages
