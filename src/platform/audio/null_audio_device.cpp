/*
 * Models a sound device in memory: channels and music are plain state, and each play that finds
 * its clip present is appended to a log. With an asset folder set, presence depends on a real
 * file; without one, any named clip counts.
 */
#include "platform/audio/null_audio_device.h"

#include <utility>

#include "platform/audio/audio_files.h"

namespace engine {

NullAudioDevice::NullAudioDevice(std::filesystem::path asset_dir) : asset_dir_(std::move(asset_dir)) {}

bool NullAudioDevice::Present(const AudioClip& clip) {
  if (clip.empty()) return false;
  if (!asset_dir_) return true;
  // The prefix keeps an effect and a tune of the same name apart, since they lie in different
  // folders.
  const std::string key = (clip.kind == ClipKind::Music ? "music:" : "sound:") + clip.name;
  auto it = present_.find(key);
  // A negative answer is kept too, so a file added later is not noticed by this device.
  if (it == present_.end()) it = present_.emplace(key, FindClipFile(*asset_dir_, clip).has_value()).first;
  return it->second;
}

bool NullAudioDevice::Preload(const AudioClip& clip) { return Present(clip); }

ChannelId NullAudioDevice::OpenChannel() {
  ChannelId id = next_channel_;
  if (!free_channels_.empty()) {
    // The most recently closed number is reused first: with 0, 1 and 2 open, closing 1 makes the
    // next open return 1, not 3.
    id = free_channels_.back();
    free_channels_.pop_back();
  } else {
    ++next_channel_;
  }
  channels_[id] = ChannelState{};
  return id;
}

void NullAudioDevice::CloseChannel(ChannelId channel) {
  // Only a channel that was really open goes on the free list; closing twice would otherwise list
  // its number twice and hand it to two callers.
  if (channels_.erase(channel) > 0) free_channels_.push_back(channel);
}

void NullAudioDevice::Play(ChannelId channel, const AudioClip& clip, float volume) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  ChannelState& state = it->second;
  state.volume = ClampVolume(volume);
  // Cleared before the presence check, so a missing clip silences the channel while its previous
  // clip stays recorded.
  state.playing = false;
  if (!Present(clip)) return;
  state.clip = clip;
  state.playing = true;
  plays_.push_back({channel, clip, state.volume, false});
}

void NullAudioDevice::SetVolume(ChannelId channel, float volume) {
  auto it = channels_.find(channel);
  if (it != channels_.end()) it->second.volume = ClampVolume(volume);
}

void NullAudioDevice::Stop(ChannelId channel) {
  auto it = channels_.find(channel);
  if (it != channels_.end()) it->second.playing = false;
}

bool NullAudioDevice::IsPlaying(ChannelId channel) const {
  auto it = channels_.find(channel);
  // No time passes for a sound here: it reads as playing until it is stopped, its channel is
  // closed or a missing clip is played.
  return it != channels_.end() && it->second.playing;
}

NullAudioDevice::ChannelState NullAudioDevice::channel(ChannelId channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? ChannelState{} : it->second;
}

void NullAudioDevice::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  music_.volume = ClampVolume(volume);
  music_.loop = loop;
  music_.playing = false;
  if (!Present(clip)) return;
  music_.clip = clip;
  music_.playing = true;
  plays_.push_back({kNoChannel, clip, music_.volume, loop});
}

void NullAudioDevice::SetMusicVolume(float volume) { music_.volume = ClampVolume(volume); }

void NullAudioDevice::StopMusic() { music_.playing = false; }

}  // namespace engine
