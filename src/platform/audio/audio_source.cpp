/*
 * Sends a clip either to a channel that the source opens on its first effect or to the device's
 * shared music stream. Play binds the source to the installed device; Stop, SetVolume and
 * isPlaying act only while that device is still installed.
 */
#include "platform/audio/audio_source.h"

#include <utility>

namespace engine {
namespace {

// The music stream is shared: only the source that started it last may change or stop it.
std::uint64_t g_music_tickets = 0;
std::uint64_t g_music_owner = 0;

}  // namespace

AudioSource::AudioSource(AudioClip clip, float volume, bool loop)
    : clip_(std::move(clip)), volume_(ClampVolume(volume)), loop_(loop) {}

AudioSource::~AudioSource() {
  // Releases the channel on the device that opened it, even if another has been installed since;
  // if that device is gone, there is nothing to release.
  std::shared_ptr<AudioDevice> device = device_.lock();
  if (!device) return;
  if (OwnsMusic()) device->StopMusic();
  if (channel_ != kNoChannel) device->CloseChannel(channel_);
}

AudioDevice& AudioSource::Device() {
  std::shared_ptr<AudioDevice> current = AudioDevice::CurrentShared();
  if (device_.lock() != current) {
    device_ = current;
    // The old channel number means nothing on the new device, where it could belong to another
    // source.
    channel_ = kNoChannel;
    music_ticket_ = 0;
  }
  return *current;
}

std::shared_ptr<AudioDevice> AudioSource::OpenDevice() const {
  std::shared_ptr<AudioDevice> device = device_.lock();
  if (device && device == AudioDevice::CurrentShared()) return device;
  return nullptr;
}

// Zero means this source holds no claim. If one source took ticket 1 and another then took 2, the
// owner is 2, so the first can no longer stop or change the tune.
bool AudioSource::OwnsMusic() const { return music_ticket_ != 0 && music_ticket_ == g_music_owner; }

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  std::shared_ptr<AudioDevice> device = OpenDevice();
  if (!device) return;
  if (channel_ != kNoChannel) device->SetVolume(channel_, volume_);
  if (OwnsMusic()) device->SetMusicVolume(volume_);
}

void AudioSource::Play() {
  AudioDevice& device = Device();
  if (clip_.kind == ClipKind::Music) {
    // SetClip may have changed the kind since the last Play, so an effect still sounding is
    // stopped before the tune starts; the effect branch ends an owned tune likewise.
    if (channel_ != kNoChannel) device.Stop(channel_);
    music_ticket_ = ++g_music_tickets;
    g_music_owner = music_ticket_;
    device.PlayMusic(clip_, loop_, volume_);
    return;
  }
  if (OwnsMusic()) device.StopMusic();
  music_ticket_ = 0;
  if (channel_ == kNoChannel) channel_ = device.OpenChannel();
  device.Play(channel_, clip_, volume_);
}

void AudioSource::Stop() {
  std::shared_ptr<AudioDevice> device = OpenDevice();
  if (!device) return;
  if (channel_ != kNoChannel) device->Stop(channel_);
  if (OwnsMusic()) device->StopMusic();
}

bool AudioSource::isPlaying() const {
  std::shared_ptr<AudioDevice> device = OpenDevice();
  if (!device) return false;
  if (channel_ != kNoChannel && device->IsPlaying(channel_)) return true;
  return OwnsMusic() && device->IsMusicPlaying();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
