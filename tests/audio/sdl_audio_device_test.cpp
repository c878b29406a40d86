#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/sdl/sdl_audio_device.h"
#include "wav_file.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver mixes in real time without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = folder_.path();
    testing_audio::WriteTone(dir_ / "Sound" / "click.wav", 2.0f, 440.0f);
    testing_audio::WriteTone(dir_ / "Sound" / "jump.wav", 2.0f, 660.0f);
    testing_audio::WriteTone(dir_ / "Music" / "bgm01.wav", 2.0f, 220.0f);
    ResetLogOnce();
    SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    SetLogSink(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  test_support::TempFolder folder_;
  std::filesystem::path dir_;
  std::vector<std::string> log_;
};

TEST_F(SdlAudioDeviceTest, OpensTheMixerAndPlaysOnTheChannelAtItsVolume) {
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible()) << (log_.empty() ? "" : log_[0]);
  EXPECT_TRUE(device.Preload(AudioClip::Effect("click")));
  const ChannelId channel = device.OpenChannel();
  device.Play(channel, AudioClip::Effect("click"), 0.5f);
  EXPECT_TRUE(device.IsPlaying(channel));
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  device.SetVolume(channel, 0.25f);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
  device.Stop(channel);
  EXPECT_FALSE(device.IsPlaying(channel));
  EXPECT_TRUE(log_.empty());
}

TEST_F(SdlAudioDeviceTest, PlayingAChannelAgainReplacesItsSound) {
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible());
  const ChannelId channel = device.OpenChannel();
  const ChannelId other = device.OpenChannel();
  device.Play(channel, AudioClip::Effect("click"), 1.0f);
  Mix_Chunk* click = Mix_GetChunk(channel);
  device.Play(other, AudioClip::Effect("click"), 1.0f);
  device.Play(channel, AudioClip::Effect("jump"), 1.0f);
  EXPECT_TRUE(device.IsPlaying(channel));
  EXPECT_NE(Mix_GetChunk(channel), click);
  EXPECT_EQ(Mix_GetChunk(other), click);
  EXPECT_TRUE(device.IsPlaying(other));
}

std::atomic<int> g_cut_off{0};

TEST_F(SdlAudioDeviceTest, PlayingTheSameClipAgainCutsOffTheFirstAndStartsOver) {
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible());
  const ChannelId channel = device.OpenChannel();
  g_cut_off = 0;
  Mix_ChannelFinished([](int finished) {
    if (finished == 0) ++g_cut_off;
  });
  ASSERT_EQ(channel, 0);
  device.Play(channel, AudioClip::Effect("click"), 1.0f);
  device.Play(channel, AudioClip::Effect("click"), 1.0f);
  EXPECT_EQ(g_cut_off.load(), 1);
  EXPECT_TRUE(device.IsPlaying(channel));
  Mix_ChannelFinished(nullptr);
}

TEST_F(SdlAudioDeviceTest, MoreSourcesThanTheMixerStartedWithStillPlay) {
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible());
  std::vector<ChannelId> channels;
  for (int i = 0; i < 40; ++i) channels.push_back(device.OpenChannel());
  device.Play(channels.back(), AudioClip::Effect("click"), 1.0f);
  EXPECT_TRUE(device.IsPlaying(channels.back()));
  device.CloseChannel(channels.back());
  EXPECT_FALSE(device.IsPlaying(channels.back()));
}

TEST_F(SdlAudioDeviceTest, AMissingClipLogsItsPathOnceAndPlaysNothing) {
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible());
  const ChannelId channel = device.OpenChannel();
  device.Play(channel, AudioClip::Effect("click"), 1.0f);
  device.Play(channel, AudioClip::Effect("clak"), 1.0f);
  EXPECT_FALSE(device.IsPlaying(channel));
  device.Play(channel, AudioClip::Effect("clak"), 1.0f);
  EXPECT_FALSE(device.Preload(AudioClip::Effect("clak")));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find((dir_ / "Sound" / "clak.wav").string()), std::string::npos) << log_[0];
}

TEST_F(SdlAudioDeviceTest, MusicLoopsAtItsVolumeAndAMissingTuneStopsIt) {
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible());
  device.PlayMusic(AudioClip::Music("bgm01"), true, 0.25f);
  EXPECT_TRUE(device.IsMusicPlaying());
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);
  device.SetMusicVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  device.PlayMusic(AudioClip::Music("bgm03"), true, 0.25f);
  EXPECT_FALSE(device.IsMusicPlaying());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find((dir_ / "Music" / "bgm03.ogg").string()), std::string::npos) << log_[0];
}

TEST_F(SdlAudioDeviceTest, SourcesPlayThroughTheInstalledMixer) {
  auto device = std::make_shared<SdlAudioDevice>(dir_);
  ASSERT_TRUE(device->Audible());
  AudioDevice::Install(device);
  {
    AudioSource click(AudioClip::Effect("click"), 0.7f);
    click.Play();
    EXPECT_TRUE(click.isPlaying());
    click.Play();
    EXPECT_TRUE(click.isPlaying());
    AudioSource bgm(AudioClip::Music("bgm01"), 0.5f * 0.2f, true);
    bgm.Play();
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);  // 0.1 of full volume, rounded
  }
  EXPECT_FALSE(device->IsMusicPlaying());
  AudioDevice::Install(nullptr);
}

// Without a usable sound device the game runs silent, says so once, and every call still answers.
TEST_F(SdlAudioDeviceTest, WithoutASoundDeviceTheGameRunsSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SdlAudioDevice device(dir_);
    EXPECT_FALSE(device.Audible());
    EXPECT_TRUE(device.Preload(AudioClip::Effect("click")));
    const ChannelId channel = device.OpenChannel();
    device.Play(channel, AudioClip::Effect("click"), 1.0f);
    EXPECT_FALSE(device.IsPlaying(channel));
    device.PlayMusic(AudioClip::Music("bgm01"), true, 1.0f);
    EXPECT_FALSE(device.IsMusicPlaying());
    device.SetVolume(channel, 0.5f);
    device.Stop(channel);
    device.CloseChannel(channel);
  }
  SdlAudioDevice again(dir_);
  EXPECT_FALSE(again.Audible());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("silent"), std::string::npos) << log_[0];
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace engine
