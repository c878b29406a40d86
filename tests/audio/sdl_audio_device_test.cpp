/*
 * Runs the SDL audio device against real wave files in a temporary folder, with SDL's dummy driver
 * in place of a sound card. The fixture writes the clips, selects the driver and collects log
 * lines, and each test then builds its own device, since the driver has to be chosen before the
 * device opens. The tests cover channels, music, sources playing through the installed device, and
 * the failure paths: missing files, unreadable files and no sound device at all. In those the
 * calls must still return, leave silence and log one line per problem.
 */
#include <SDL.h>
#include <gtest/gtest.h>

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
    // Two seconds at 22050 Hz is 44100 frames, enough for a clip to be still playing when a test
    // asks about it.
    testing_audio::WriteTone(dir_ / "Sound" / "click.wav", 2.0f, 440.0f);
    testing_audio::WriteTone(dir_ / "Sound" / "jump.wav", 2.0f, 660.0f);
    testing_audio::WriteTone(dir_ / "Music" / "bgm01.wav", 2.0f, 220.0f);
    ResetLogOnce();
    SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  // The sink captures the fixture, so it is removed before the log list is destroyed. The driver
  // is set again because one test switches it to a name that does not exist.
  void TearDown() override {
    SetLogSink(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  test_support::TempFolder folder_;
  std::filesystem::path dir_;
  std::vector<std::string> log_;
};

TEST_F(SdlAudioDeviceTest, OpensTheDeviceAndPlaysOnTheChannelAtItsVolume) {
  SdlAudioDevice device(dir_);
  // A failure here prints the first log line, which tells why the device did not open.
  ASSERT_TRUE(device.Audible()) << (log_.empty() ? "" : log_[0]);
  EXPECT_TRUE(device.Preload(AudioClip::Effect("click")));
  const ChannelId channel = device.OpenChannel();
  device.Play(channel, AudioClip::Effect("click"), 0.5f);
  EXPECT_TRUE(device.IsPlaying(channel));
  EXPECT_FLOAT_EQ(device.ChannelVolume(channel), 0.5f);
  device.SetVolume(channel, 0.25f);
  EXPECT_FLOAT_EQ(device.ChannelVolume(channel), 0.25f);
  // Volumes above 1 are held at 1, as in the sources.
  device.SetVolume(channel, 3.0f);
  EXPECT_FLOAT_EQ(device.ChannelVolume(channel), 1.0f);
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
  EXPECT_EQ(device.ChannelClip(channel), "click");
  // The same clip now plays on two channels at once. Replacing it on the first must not disturb
  // the second.
  device.Play(other, AudioClip::Effect("click"), 1.0f);
  device.Play(channel, AudioClip::Effect("jump"), 1.0f);
  EXPECT_TRUE(device.IsPlaying(channel));
  EXPECT_EQ(device.ChannelClip(channel), "jump");
  EXPECT_EQ(device.ChannelClip(other), "click");
  EXPECT_TRUE(device.IsPlaying(other));
}

TEST_F(SdlAudioDeviceTest, PlayingTheSameClipAgainCutsOffTheFirstAndStartsOver) {
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible());
  const ChannelId channel = device.OpenChannel();
  device.Play(channel, AudioClip::Effect("click"), 1.0f);
  // Let the first play get well into the two-second clip (the dummy driver mixes in real time).
  constexpr std::size_t kWellIn = 16 * 1024;
  // Polls in 5 ms steps, at most 800 of them, so a mixer that makes no progress fails the
  // assertion below after about four seconds instead of hanging the test.
  for (int waited = 0; waited < 4000 && device.ChannelFramesPlayed(channel) < kWellIn; waited += 5) SDL_Delay(5);
  const std::size_t first = device.ChannelFramesPlayed(channel);
  ASSERT_GE(first, kWellIn);
  device.Play(channel, AudioClip::Effect("click"), 1.0f);
  // IsPlaying alone could not tell a restart from the first play running on; a frame count lower
  // than before can.
  EXPECT_LT(device.ChannelFramesPlayed(channel), first);
  EXPECT_TRUE(device.IsPlaying(channel));
}

TEST_F(SdlAudioDeviceTest, MoreSourcesThanTheMixerStartedWithStillPlay) {
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible());
  std::vector<ChannelId> channels;
  // Forty channels are opened and the last one is played, since it lies furthest past whatever
  // number the mixer began with.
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
  // A real clip is started first, so the silence checked below comes from the missing clip and not
  // from an idle channel.
  device.Play(channel, AudioClip::Effect("click"), 1.0f);
  device.Play(channel, AudioClip::Effect("clak"), 1.0f);
  EXPECT_FALSE(device.IsPlaying(channel));
  device.Play(channel, AudioClip::Effect("clak"), 1.0f);
  // Preload reports the failure through its result. Two plays and one preload of the same missing
  // clip still give a single log line.
  EXPECT_FALSE(device.Preload(AudioClip::Effect("clak")));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find((dir_ / "Sound" / "clak.wav").string()), std::string::npos) << log_[0];
}

TEST_F(SdlAudioDeviceTest, MusicLoopsAtItsVolumeAndAMissingTuneStopsIt) {
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible());
  device.PlayMusic(AudioClip::Music("bgm01"), true, 0.25f);
  EXPECT_TRUE(device.IsMusicPlaying());
  EXPECT_FLOAT_EQ(device.MusicVolume(), 0.25f);
  device.SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(device.MusicVolume(), 0.5f);
  // This tune has no file. The request must stop the tune already playing, and the log names the
  // path with the .ogg ending.
  device.PlayMusic(AudioClip::Music("bgm03"), true, 0.25f);
  EXPECT_FALSE(device.IsMusicPlaying());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find((dir_ / "Music" / "bgm03.ogg").string()), std::string::npos) << log_[0];
}

TEST_F(SdlAudioDeviceTest, SourcesPlayThroughTheInstalledDevice) {
  auto device = std::make_shared<SdlAudioDevice>(dir_);
  ASSERT_TRUE(device->Audible());
  // Sources reach a device through this installed one, so it has to be in place before they play.
  AudioDevice::Install(device);
  {
    // These sources stand alone, without a scene. They end with this block, while the device is
    // still installed, and the music must stop as the source that started it is destroyed.
    AudioSource click(AudioClip::Effect("click"), 0.7f);
    click.Play();
    EXPECT_TRUE(click.isPlaying());
    click.Play();
    EXPECT_TRUE(click.isPlaying());
    AudioSource bgm(AudioClip::Music("bgm01"), 0.5f * 0.2f, true);
    bgm.Play();
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.5f * 0.2f);
  }
  EXPECT_FALSE(device->IsMusicPlaying());
  AudioDevice::Install(nullptr);
}

// A file that is there but cannot be played is named once in the log and plays nothing.
TEST_F(SdlAudioDeviceTest, AnUnreadableFileLogsOnceAndPlaysNothing) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  // A complete wave header with format tag 2 and 4 bits per sample. WaveBytes writes bits / 8
  // bytes per sample, here 4 / 8 = 0, so the 64 samples leave the data chunk empty.
  const testing_audio::WaveFormat adpcm{2, 1, 22050, 4, false};
  const std::vector<Case> cases = {
      {"Music/bgm04.ogg", "OggS not really a tune"},
      {"Music/bgm05.wav", "RIFF....WAVEjunk"},
      {"Music/bgm06.wav", testing_audio::WaveBytes(adpcm, std::vector<float>(64, 0.0f))},
      {"Sound/broken.wav", "RIFF....WAVEjunk"},
  };
  SdlAudioDevice device(dir_);
  ASSERT_TRUE(device.Audible());
  const ChannelId channel = device.OpenChannel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing_audio::WriteBytes(dir_ / c.file, c.bytes);
    const std::filesystem::path file(c.file);
    // "Music/bgm04.ogg" gives the clip name "bgm04", and its folder decides between the music and
    // the effect calls.
    const std::string name = file.stem().string();
    const bool music = file.parent_path() == "Music";
    // Cleared per case but not between the two rounds, so the single line expected below covers
    // both attempts.
    log_.clear();
    for (int twice = 0; twice < 2; ++twice) {
      if (music) {
        // Good music starts first in each round, which makes the silence afterwards the work of
        // the unreadable file.
        device.PlayMusic(AudioClip::Music("bgm01"), true, 1.0f);
        device.PlayMusic(AudioClip::Music(name), true, 1.0f);
        EXPECT_FALSE(device.IsMusicPlaying());
      } else {
        device.Play(channel, AudioClip::Effect("click"), 1.0f);
        device.Play(channel, AudioClip::Effect(name), 1.0f);
        EXPECT_FALSE(device.IsPlaying(channel));
      }
    }
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("cannot read " + (dir_ / c.file).string()), std::string::npos) << log_[0];
  }
}

// Without a usable sound device the game runs silent, says so once, and every call still answers.
TEST_F(SdlAudioDeviceTest, WithoutASoundDeviceTheGameRunsSilent) {
  // Must be set before the device is built, because the driver is picked when audio is opened.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SdlAudioDevice device(dir_);
    EXPECT_FALSE(device.Audible());
    // Preload still succeeds for a file that exists, although nothing can be heard.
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
  // A second device fails in the same way but must not repeat the message, hence one log line for
  // both.
  SdlAudioDevice again(dir_);
  EXPECT_FALSE(again.Audible());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("silent"), std::string::npos) << log_[0];
  // A failed open must not leave SDL's audio subsystem running; a zero mask means it is off.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace engine
