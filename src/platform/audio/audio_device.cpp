/*
 * Keeps the one installed audio device in a function-local static, built on first use. Readers
 * never get null, because an empty slot is filled with a silent device on the first request.
 */
#include "platform/audio/audio_device.h"

#include <cmath>

#include "platform/audio/null_audio_device.h"

namespace engine {
namespace {

std::shared_ptr<AudioDevice>& Installed() {
  static std::shared_ptr<AudioDevice> device;
  return device;
}

}  // namespace

AudioDevice& AudioDevice::Current() { return *CurrentShared(); }

std::shared_ptr<AudioDevice> AudioDevice::CurrentShared() {
  auto& device = Installed();
  if (!device) device = std::make_shared<NullAudioDevice>();
  return device;
}

void AudioDevice::Install(std::shared_ptr<AudioDevice> device) {
  Installed() = device ? std::move(device) : std::make_shared<NullAudioDevice>();
}

float ClampVolume(float volume) {
  // NaN fails both comparisons below and would pass through unchanged.
  if (std::isnan(volume)) return 0.0f;
  return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

}  // namespace engine
