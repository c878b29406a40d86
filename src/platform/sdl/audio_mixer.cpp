/*
 * Sums the effect voices and one music stream into the callback's output buffer. Channel numbers
 * index the voices directly with no bounds check, so ReserveVoices has to cover a channel before
 * Start or voice uses it.
 */
#include "platform/sdl/audio_mixer.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioMixer::AudioMixer() : music_frames_(static_cast<std::size_t>(kDeviceBufferFrames * kDeviceChannels)) {}

void AudioMixer::ReserveVoices(std::size_t count) {
  if (voices_.size() < count) voices_.resize(count);
}

void AudioMixer::Start(std::size_t channel, std::span<const float> samples, float volume) {
  // An empty clip is stored as not playing, so Mix skips the voice.
  voices_[channel] = Voice{samples, 0, volume, !samples.empty()};
}

std::unique_ptr<MusicStream> AudioMixer::ReplaceMusic(std::unique_ptr<MusicStream> music, float volume) {
  std::swap(music_, music);
  music_volume_ = volume;
  return music;
}

void AudioMixer::Mix(float* out, int frames) {
  const auto samples = static_cast<std::size_t>(frames * kDeviceChannels);
  std::fill(out, out + samples, 0.0f);
  for (Voice& voice : voices_) {
    if (!voice.playing) continue;
    const std::size_t count = std::min(samples, voice.samples.size() - voice.next);
    const float* from = voice.samples.data() + voice.next;
    for (std::size_t i = 0; i < count; ++i) out[i] += from[i] * voice.volume;
    voice.next += count;
    voice.playing = voice.next < voice.samples.size();
  }
  if (music_ && !music_->Finished()) {
    // The scratch buffer holds 2048 floats, so a chunk is 1024 frames; a request for 2500 frames
    // is read as 1024, 1024 and 452.
    const int chunk = static_cast<int>(music_frames_.size()) / kDeviceChannels;
    for (int at = 0; at < frames && !music_->Finished();) {
      const int read = music_->Read(music_frames_.data(), std::min(chunk, frames - at));
      float* to = out + at * kDeviceChannels;
      for (std::size_t i = 0; i < static_cast<std::size_t>(read * kDeviceChannels); ++i) {
        to[i] += music_frames_[i] * music_volume_;
      }
      at += read;
    }
  }
  // Clamped only after everything is summed: two voices at 0.8 reach 1.6 and come out as 1.0.
  for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
