#pragma once

#include <SDL_audio.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/sdl/audio_mixer.h"

namespace engine {

// Sound through SDL's own audio device: a callback mixes one voice per effect source and the
// music stream. Effects load on first use from the asset folder ("Sound/<name>.wav") and stay
// loaded in the device's format; a tune ("Music/<name>.ogg" or ".wav") is streamed from its
// mapped wave file while it plays. Without a sound device the game runs silent: the device says
// so once in the log and every call still answers.
class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(std::filesystem::path asset_dir);
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override;

  bool Audible() const override { return device_ != 0; }
  bool Preload(const AudioClip& clip) override;

  ChannelId OpenChannel() override;
  void CloseChannel(ChannelId channel) override;
  void Play(ChannelId channel, const AudioClip& clip, float volume) override;
  void SetVolume(ChannelId channel, float volume) override;
  void Stop(ChannelId channel) override;
  bool IsPlaying(ChannelId channel) const override;

  void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;

  // What a channel plays, for checking the device from outside: the clip's name (empty when
  // none), its volume, and how many device frames of it have been mixed so far.
  std::string ChannelClip(ChannelId channel) const;
  float ChannelVolume(ChannelId channel) const;
  std::size_t ChannelFramesPlayed(ChannelId channel) const;
  float MusicVolume() const;

 private:
  // Holds the callback off while the mixer changes.
  class Lock {
   public:
    explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Lock() { SDL_UnlockAudioDevice(device_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };

  static void Callback(void* mixer, Uint8* stream, int bytes);

  // The loaded frames of an effect; nullptr when its file is missing or unreadable (logged once).
  const std::vector<float>* Effect(const std::string& name);
  // The tune ready to stream; nullptr when its file is missing or unreadable (logged once).
  std::unique_ptr<MusicStream> OpenTune(const AudioClip& clip, bool loop);
  bool Mixing(ChannelId channel) const { return Audible() && open_channels_.count(channel) > 0; }
  void Halt(ChannelId channel);

  std::filesystem::path asset_dir_;
  SDL_AudioDeviceID device_ = 0;
  // The callback's state; its address stays put while the device is open.
  std::unique_ptr<AudioMixer> mixer_ = std::make_unique<AudioMixer>();
  std::set<ChannelId> open_channels_;
  std::vector<ChannelId> free_channels_;
  ChannelId next_channel_ = 0;
  std::map<ChannelId, std::string> channel_clips_;
  // A clip that failed to load keeps an empty entry, so its file is looked for only once.
  std::map<std::string, std::optional<std::vector<float>>, std::less<>> effects_;
};

}  // namespace engine
