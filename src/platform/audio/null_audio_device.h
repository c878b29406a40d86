#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

// The silent device of headless runs and tests. It keeps what it was asked to do: every play
// with its volume, each channel's current clip and volume, and the music.
class NullAudioDevice : public AudioDevice {
 public:
  struct PlayRecord {
    ChannelId channel = kNoChannel;  // kNoChannel for music
    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;
  };
  struct ChannelState {
    AudioClip clip;
    float volume = 1.0f;
    bool playing = false;
  };
  struct MusicState {
    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
  };

  // Every clip counts as present.
  NullAudioDevice() = default;
  // Clips count as present only when the files a real device would load exist, so headless
  // runs catch a misspelt clip name the same way the window does.
  explicit NullAudioDevice(std::filesystem::path asset_dir);

  bool Audible() const override { return false; }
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
  bool IsMusicPlaying() const override { return music_.playing; }

  // What happened, for tests.
  const std::vector<PlayRecord>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // The state of an open channel; an unknown channel reads as a silent, empty one.
  ChannelState channel(ChannelId channel) const;
  const MusicState& music() const { return music_; }
  std::size_t OpenChannelCount() const { return channels_.size(); }

 private:
  bool Present(const AudioClip& clip);

  std::optional<std::filesystem::path> asset_dir_;
  std::map<std::string, bool> present_;  // by kind and name, so each missing file is looked up once
  std::map<ChannelId, ChannelState> channels_;
  std::vector<ChannelId> free_channels_;
  ChannelId next_channel_ = 0;
  std::vector<PlayRecord> plays_;
  MusicState music_;
};

}  // namespace engine
