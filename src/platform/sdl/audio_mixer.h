#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/sdl/device_sound_format.h"
#include "platform/sdl/music_stream.h"

namespace engine {

// What the audio callback mixes: one voice per effect channel and the music stream. It is not
// locked itself; the device changes it only while the audio device is locked. Mix never
// allocates, frees or logs.
class AudioMixer {
 public:
  // An effect playing on a channel: device frames it does not own (the device keeps every
  // loaded clip until it closes).
  struct Voice {
    std::span<const float> samples;
    std::size_t next = 0;  // index of the next sample
    float volume = 0.0f;
    bool playing = false;
  };

  AudioMixer();

  // Makes room for channels [0, count); done outside the callback so Mix finds every voice.
  void ReserveVoices(std::size_t count);
  Voice& voice(std::size_t channel) { return voices_[channel]; }
  const Voice& voice(std::size_t channel) const { return voices_[channel]; }
  void Start(std::size_t channel, std::span<const float> samples, float volume);

  // Swaps in the tune to play (or none) and hands back the old one, to be freed outside the lock.
  std::unique_ptr<MusicStream> ReplaceMusic(std::unique_ptr<MusicStream> music, float volume);
  void set_music_volume(float volume) { music_volume_ = volume; }
  float music_volume() const { return music_volume_; }
  bool MusicPlaying() const { return music_ && !music_->Finished(); }

  // Fills `frames` interleaved device frames: every voice times its volume plus the music times
  // its volume, clamped to [-1, 1].
  void Mix(float* out, int frames);

 private:
  std::vector<Voice> voices_;
  std::unique_ptr<MusicStream> music_;
  float music_volume_ = 1.0f;
  std::vector<float> music_frames_;  // room for one buffer of the tune
};

}  // namespace engine
