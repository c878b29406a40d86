/*
 * Brings up the window, fonts, drawing device, sound, device services and input pump in that
 * order, and takes them down again. Open stops at the first of window, fonts or device that fails,
 * leaving a half-filled object to the destructor. After that PumpEvents drives each frame's input,
 * and UpdateGeometry carries the window and output sizes to the pump when they change.
 */
#include "platform/sdl/sdl_frontend.h"

#include <SDL.h>

#include "platform/audio/audio_device.h"
#include "platform/render/graphics.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_device_services.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_input_pump.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"

namespace engine {

SdlFrontend::SdlFrontend() = default;

std::unique_ptr<SdlFrontend> SdlFrontend::Open(const SdlFrontendOptions& options, std::string& error) {
  // The system's own candidate list while composing Korean.
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  std::unique_ptr<SdlFrontend> frontend(new SdlFrontend());
  SdlWindowOptions window_options;
  window_options.width = options.width;
  window_options.height = options.height;
  frontend->window_ = SdlWindow::Open(window_options, error);
  if (!frontend->window_) return nullptr;
  std::unique_ptr<SdlFonts> fonts = SdlFonts::Open(FontPaths{}, error);
  if (!fonts) return nullptr;
  frontend->device_ = SdlRenderDevice::Create(*frontend->window_, options.asset_dir, std::move(fonts), {}, error);
  if (!frontend->device_) return nullptr;
  Graphics::Install(frontend->device_, options.asset_dir);
  AudioDevice::Install(std::make_shared<SdlAudioDevice>(options.asset_dir));
  DeviceServices::Install(std::make_shared<SdlDeviceServices>(options.links));
  frontend->pump_ = std::make_unique<SdlInputPump>();
  // Needs the window, the device and the pump, so it comes last.
  frontend->UpdateGeometry();
  return frontend;
}

SdlFrontend::~SdlFrontend() {
  pump_.reset();
  // Without a device Open had not reached the Install calls, so what is installed is left alone.
  if (device_) {
    AudioDevice::Install(nullptr);
    DeviceServices::Install(nullptr);
    Graphics::Uninstall();
  }
  // The device's renderer draws into the window, so it goes first.
  device_.reset();
  window_.reset();
}

bool SdlFrontend::PumpEvents() {
  const PumpResult events = pump_->Pump();
  // Quitting wins over a toggle or resize from the same frame.
  if (events.quit) return true;
  if (events.toggle_fullscreen) ToggleFullscreen();
  if (events.resized) UpdateGeometry();
  return false;
}

void SdlFrontend::ToggleFullscreen() {
  window_->ToggleFullscreen();
  UpdateGeometry();
}

bool SdlFrontend::IsFullscreen() const { return window_->IsFullscreen(); }

void SdlFrontend::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_->Handle(), &width, &height); }

void SdlFrontend::UpdateGeometry() {
  int w = 0;
  int h = 0;
  WindowSize(w, h);
  // A 1280x720 window may have a 2560x1440 output; the pump needs both to place pointers.
  pump_->SetWindowGeometry(w, h, device_->OutputWidth(), device_->OutputHeight());
}

RenderDevice& SdlFrontend::Device() { return *device_; }

bool SdlFrontend::PresentWaitsForDisplay() const { return device_->PresentWaitsForDisplay(); }

}  // namespace engine
