/*
 * Checks how sound sources drive an audio device, using one that records what it is asked to play.
 * The fixture installs a fresh recording device for each test, sources are created as components
 * of scene objects, and the tests read back the list of plays, the state of each channel and the
 * music stream. An effect source keeps a channel of its own, while music is a single stream that
 * passes to whichever source started it last. The final test works without the fixture and calls a
 * device directly, giving it a folder to look clips up in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // A new device for each test keeps the plays recorded by one test out of the counts of the next.
  void SetUp() override {
    Time::ResetForTests();
    device_ = std::make_shared<NullAudioDevice>();
    AudioDevice::Install(device_);
  }
  // Runs before the fixture's members are destroyed, so the scene and its sources go away when
  // this device is no longer the installed one.
  void TearDown() override { AudioDevice::Install(nullptr); }

  // The source belongs to its scene object, so the reference is good only as long as that object
  // lives.
  AudioSource& AddSource(const std::string& name, AudioClip clip, float volume = 1.0f) {
    return scene_.CreateObject(name).AddComponent<AudioSource>(std::move(clip), volume);
  }

  // Declared before the scene and so destroyed after it. Holding a reference here also keeps the
  // records readable once another device has been installed.
  std::shared_ptr<NullAudioDevice> device_;
  Scene scene_;
};

TEST_F(AudioSourceTest, PlayingAgainRestartsTheSameChannel) {
  AudioSource& click = AddSource("click", AudioClip::Effect("click"), 0.7f);
  click.Play();
  click.Play();
  ASSERT_EQ(device_->plays().size(), 2u);
  EXPECT_EQ(device_->plays()[0].channel, device_->plays()[1].channel);
  EXPECT_TRUE(click.isPlaying());
  // Two plays but one open channel: the second play reuses the channel instead of opening another.
  EXPECT_EQ(device_->OpenChannelCount(), 1u);
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnChannel) {
  AudioSource& jump = AddSource("jump", AudioClip::Effect("jump"));
  AudioSource& hit = AddSource("hit", AudioClip::Effect("hit"));
  jump.Play();
  hit.Play();
  ASSERT_EQ(device_->plays().size(), 2u);
  EXPECT_NE(device_->plays()[0].channel, device_->plays()[1].channel);
  // Stopping one source must leave the other sounding, which would fail if they shared a channel.
  hit.Stop();
  EXPECT_TRUE(jump.isPlaying());
  EXPECT_FALSE(hit.isPlaying());
}

// The window sounds put the chosen clip on the channel and then play it, replacing the last one.
TEST_F(AudioSourceTest, ANewClipReplacesTheOneOnTheChannel) {
  AudioSource& pop = AddSource("pop", AudioClip::Effect("pop_open"), 0.6f);
  pop.Play();
  pop.SetClip(AudioClip::Effect("pop_close"));
  pop.Play();
  ASSERT_EQ(device_->plays().size(), 2u);
  // The play record shows what was requested; the channel state below shows what the channel holds
  // now. Both must name the new clip.
  EXPECT_EQ(device_->plays()[1].clip.name, "pop_close");
  const NullAudioDevice::ChannelState state = device_->channel(device_->plays()[1].channel);
  EXPECT_EQ(state.clip.name, "pop_close");
  EXPECT_TRUE(state.playing);
}

TEST_F(AudioSourceTest, PlaysAreRecordedWithTheVolumeAtTheTime) {
  AudioSource& upgrade = AddSource("upgrade", AudioClip::Effect("upgrade_success"), 0.8f * 0.7f);
  upgrade.Play();
  upgrade.SetVolume(0.7f * 0.9f);
  upgrade.SetClip(AudioClip::Effect("upgrade_fail"));
  upgrade.Play();
  ASSERT_EQ(device_->plays().size(), 2u);
  // The first record stays at 0.56 although the source has since moved to 0.63.
  EXPECT_FLOAT_EQ(device_->plays()[0].volume, 0.8f * 0.7f);
  EXPECT_FLOAT_EQ(device_->plays()[1].volume, 0.7f * 0.9f);
}

TEST_F(AudioSourceTest, AVolumeChangeReachesTheSoundPlayingNow) {
  AudioSource& pick = AddSource("pick", AudioClip::Effect("pick"), 1.0f);
  pick.Play();
  pick.SetVolume(0.14f);
  // There is no second Play here, so the new volume has to reach the channel through SetVolume
  // alone.
  EXPECT_FLOAT_EQ(device_->channel(device_->plays()[0].channel).volume, 0.14f);
  EXPECT_FLOAT_EQ(pick.volume(), 0.14f);
}

TEST_F(AudioSourceTest, VolumesAreClampedToTheUnitRange) {
  AudioSource& source = AddSource("s", AudioClip::Effect("click"));
  // Pairs of the volume given and the volume kept. NaN needs its own case because comparisons with
  // it are false, so a plain clamp can let it through; it has to end up as 0.
  const std::vector<std::pair<float, float>> cases = {
      {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.35f, 0.35f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
  for (const auto& [given, kept] : cases) {
    source.SetVolume(given);
    EXPECT_FLOAT_EQ(source.volume(), kept) << given;
  }
}

TEST_F(AudioSourceTest, MusicLoopsWithItsVolumeAndTheLastStarterOwnsIt) {
  AudioSource& field = AddSource("bgm", AudioClip::Music("bgm02"), 0.5f * 0.2f);
  field.SetLoop(true);
  field.Play();
  EXPECT_EQ(device_->music().clip.name, "bgm02");
  EXPECT_FLOAT_EQ(device_->music().volume, 0.1f);
  EXPECT_TRUE(device_->music().loop);
  EXPECT_TRUE(field.isPlaying());

  // Starting a second music source takes the stream over. The first one's later SetVolume(1.0) and
  // Stop must then change nothing, so the stream stays at 0.15 and keeps playing.
  AudioSource& other = AddSource("other", AudioClip::Music("bgm04"), 0.15f);
  other.Play();
  EXPECT_FALSE(field.isPlaying());
  field.SetVolume(1.0f);  // no longer its stream
  field.Stop();
  EXPECT_FLOAT_EQ(device_->music().volume, 0.15f);
  EXPECT_TRUE(other.isPlaying());
  other.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(device_->music().volume, 0.25f);
}

TEST_F(AudioSourceTest, HidingOrRemovingTheSourceStopsItsSound) {
  AudioSource& hit = AddSource("hit", AudioClip::Effect("hit"));
  AudioSource& bgm = AddSource("bgm", AudioClip::Music("bgm01"));
  hit.Play();
  bgm.Play();
  const ChannelId channel = device_->plays()[0].channel;

  // Hiding takes effect at once; no tick is run before the check.
  hit.gameObject().SetActive(false);
  EXPECT_FALSE(device_->channel(channel).playing);

  bgm.gameObject().Remove();
  scene_.Tick(1.0f / 60);
  EXPECT_FALSE(device_->IsMusicPlaying());
  hit.gameObject().Remove();
  scene_.Tick(1.0f / 60);
  // Hiding only silenced the effect. Removing its object must also give the channel back.
  EXPECT_EQ(device_->OpenChannelCount(), 0u);
}

TEST_F(AudioSourceTest, ASourceMovesToANewlyInstalledDevice) {
  AudioSource& click = AddSource("click", AudioClip::Effect("click"), 0.5f);
  click.Play();
  auto second = std::make_shared<NullAudioDevice>();
  AudioDevice::Install(second);
  // The source answers for the device installed now, on which it has not played yet.
  EXPECT_FALSE(click.isPlaying());
  click.Play();
  ASSERT_EQ(second->plays().size(), 1u);
  EXPECT_FLOAT_EQ(second->plays()[0].volume, 0.5f);
  // The old device still has just its first play; the second went to the new device with the
  // source's volume of 0.5.
  EXPECT_EQ(device_->plays().size(), 1u);
}

TEST_F(AudioSourceTest, AnEmptyClipPlaysNothing) {
  AudioSource& source = AddSource("s", AudioClip{});
  source.Play();
  EXPECT_TRUE(device_->plays().empty());
  EXPECT_FALSE(source.isPlaying());
}

// A device that checks the asset folder names a missing clip once, however often it is played.
TEST(NullAudioDeviceFiles, AMissingClipIsLoggedOnceAndPlaysNothing) {
  const test_support::TempFolder folder;
  const std::filesystem::path& dir = folder.path();
  std::filesystem::create_directories(dir / "Sound");
  std::filesystem::create_directories(dir / "Music");
  // One byte is not a playable wave, yet this clip counts as played below: the device checks that
  // the file is there, not what it contains.
  std::ofstream(dir / "Sound" / "click.wav") << "x";
  std::ofstream(dir / "Music" / "bgm01.wav") << "x";

  std::vector<std::string> lines;
  ResetLogOnce();
  SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  NullAudioDevice device(dir);
  const ChannelId channel = device.OpenChannel();
  device.Play(channel, AudioClip::Effect("click"), 1.0f);
  device.Play(channel, AudioClip::Effect("clik"), 1.0f);
  device.Play(channel, AudioClip::Effect("clik"), 1.0f);
  device.PlayMusic(AudioClip::Music("bgm01"), true, 0.5f);
  device.PlayMusic(AudioClip::Music("bgm09"), true, 0.5f);
  device.PlayMusic(AudioClip::Music("bgm09"), true, 0.5f);
  // The sink holds a reference to the local list, so it is taken off before the list goes out of
  // scope.
  SetLogSink(nullptr);

  ASSERT_EQ(device.plays().size(), 2u);
  EXPECT_EQ(device.plays()[0].clip.name, "click");
  EXPECT_EQ(device.plays()[1].clip.name, "bgm01");
  // The channel was playing "click" before the missing clip was requested, so a missing clip also
  // silences what was there. The same holds for the music.
  EXPECT_FALSE(device.IsPlaying(channel));
  EXPECT_FALSE(device.IsMusicPlaying());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find((dir / "Sound" / "clik.wav").string()), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find((dir / "Music" / "bgm09.ogg").string()), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace engine
