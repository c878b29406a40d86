#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/component.h"

namespace engine {

// One sound channel on a scene object: a clip, a volume and Play. An effect clip plays on the
// source's own channel, so a source sounds one clip at a time and playing it again restarts it;
// a music clip plays on the device's one music stream. Hiding or removing the source stops it.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClip clip, float volume = 1.0f, bool loop = false);
  ~AudioSource() override;

  const AudioClip& clip() const { return clip_; }
  // Takes effect at the next Play; what is playing now goes on.
  void SetClip(AudioClip clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // Also changes the sound playing now, so a volume slider is heard at once.
  void SetVolume(float volume);
  // Music only: the tune starts again when it ends. Effects always play once.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Starts the clip from its beginning, cutting off whatever this source was playing.
  void Play();
  void Stop();
  bool isPlaying() const;

  void OnDisable() override;

 private:
  // The installed device; the channel is opened on first use and again after a device change.
  AudioDevice& Device();
  // The device the channel was opened on, when it is still the installed one.
  std::shared_ptr<AudioDevice> OpenDevice() const;
  bool OwnsMusic() const;

  AudioClip clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  std::weak_ptr<AudioDevice> device_;
  ChannelId channel_ = kNoChannel;
  std::uint64_t music_ticket_ = 0;  // which start of the music was this source's
};

}  // namespace engine
