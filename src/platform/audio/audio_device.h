#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace engine {

// An effect channel of a device; negative names none.
using ChannelId = int;
inline constexpr ChannelId kNoChannel = -1;

// The sound backend. Volumes are in [0, 1]. The SDL device mixes real sound; the null device is
// silent and remembers what it was asked to play.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // The installed device (the null device until the app installs another).
  static AudioDevice& Current();
  // Replaces the installed device; nullptr installs a fresh null device. Channels opened on the
  // old device are given up, and sources open new ones on their next use.
  static void Install(std::shared_ptr<AudioDevice> device);
  static std::shared_ptr<AudioDevice> CurrentShared();

  // False when nothing can be heard (no sound card, headless); everything else still works.
  virtual bool Audible() const = 0;

  // Loads a clip now instead of at its first use; false when its file is missing (logged once).
  virtual bool Preload(const AudioClip& clip) = 0;

  // Effect channels: each plays one sound at a time, and playing it again restarts it.
  virtual ChannelId OpenChannel() = 0;
  virtual void CloseChannel(ChannelId channel) = 0;
  // Starts the clip from its beginning on the channel, replacing what the channel was playing.
  // A missing or empty clip stops the channel and plays nothing.
  virtual void Play(ChannelId channel, const AudioClip& clip, float volume) = 0;
  // Changes the volume of the channel, including the sound it is playing now.
  virtual void SetVolume(ChannelId channel, float volume) = 0;
  virtual void Stop(ChannelId channel) = 0;
  virtual bool IsPlaying(ChannelId channel) const = 0;

  // The one music stream: starting a tune replaces the one playing.
  virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
};

// Volumes outside [0, 1] (or NaN) are clamped rather than trusted.
float ClampVolume(float volume);

}  // namespace engine
