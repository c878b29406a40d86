#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

// Sound through SDL_mixer: one mixer channel per effect source and the mixer's music stream.
// Clips load on first use from the asset folder ("Sound/<name>.wav", "Music/<name>.ogg" or
// ".wav") and stay loaded. Without a sound device the game runs silent: the device says so once
// in the log and every call still answers.
class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(std::filesystem::path asset_dir);
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override;

  bool Audible() const override { return open_; }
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

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };

  // The loaded sound of a clip; nullptr when its file is missing or unreadable (logged once).
  Mix_Chunk* Chunk(const std::string& name);
  Mix_Music* Tune(const std::string& name);
  bool Mixing(ChannelId channel) const { return open_ && open_channels_.count(channel) > 0; }

  std::filesystem::path asset_dir_;
  bool subsystem_ = false;
  bool open_ = false;
  int mixer_channels_ = 0;
  std::set<ChannelId> open_channels_;
  std::vector<ChannelId> free_channels_;
  ChannelId next_channel_ = 0;
  // A clip that failed to load keeps an empty entry, so its file is looked for only once.
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>, std::less<>> chunks_;
  std::map<std::string, std::unique_ptr<Mix_Music, MusicFree>, std::less<>> tunes_;
};

}  // namespace engine
