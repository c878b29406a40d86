// The mixer and the music stream, driven directly: what the audio callback would hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/device_sound_format.h"
#include "platform/sdl/music_stream.h"
#include "platform/sdl/wav_layout.h"
#include "support/temp_folder.h"
#include "wav_file.h"

namespace engine {
namespace {

using testing_audio::WaveBytes;
using testing_audio::WaveFormat;

// The result only points into the string, which must outlive it and stay unchanged.
std::span<const std::uint8_t> Bytes(const std::string& file) {
  return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

// Frames are interleaved, so the buffer holds one float per channel for each frame.
std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames * kDeviceChannels));
  mixer.Mix(out.data(), frames);
  return out;
}

// An empty span gives 0.
float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Sign changes of the left channel: twice the tone's frequency per second.
int ZeroCrossings(std::span<const float> frames) {
  int crossings = 0;
  // Steps by two to stay on the left channel of stereo frames. Zero counts as not negative, so
  // silence adds no crossings.
  for (std::size_t i = 2; i < frames.size(); i += 2) {
    if ((frames[i - 2] < 0.0f) != (frames[i] < 0.0f)) ++crossings;
  }
  return crossings;
}

// Writes samples to a real WAV file and opens it as a stream, so the tests cover the file reading
// as well as the conversion to the device's format.
class MusicStreamTest : public ::testing::Test {
 protected:
  // A refused file is recorded as a failure with its reason and gives null, so callers check the
  // pointer before reading. The same file is rewritten on each call, so one stream should be gone
  // before the next is opened.
  std::unique_ptr<MusicStream> Open(const WaveFormat& format, const std::vector<float>& samples, bool loop) {
    const auto path = folder_.path() / "tune.wav";
    testing_audio::WriteBytes(path, WaveBytes(format, samples));
    auto opened = MusicStream::Open(path, loop);
    if (auto* why = std::get_if<std::string>(&opened)) ADD_FAILURE() << *why;
    return std::get_if<std::unique_ptr<MusicStream>>(&opened) ? std::move(std::get<0>(opened)) : nullptr;
  }
  // Every frame of a tune that does not loop.
  static std::vector<float> ReadAll(MusicStream& music) {
    std::vector<float> all;
    std::vector<float> buffer(static_cast<std::size_t>(kDeviceBufferFrames * kDeviceChannels));
    // The guard ends the loop after 10000 buffers if a stream never reports its end; the test then
    // fails on the length instead of hanging.
    for (int guard = 0; guard < 10000 && !music.Finished(); ++guard) {
      // Read returns the frames it really delivered. Near the end that can be less than a full
      // buffer, and the stale rest must not be taken as sound.
      const int got = music.Read(buffer.data(), kDeviceBufferFrames);
      all.insert(all.end(), buffer.begin(), buffer.begin() + got * kDeviceChannels);
    }
    return all;
  }

  test_support::TempFolder folder_;
};

TEST(WavLayoutTest, ReadsEveryStoredFormatWePlay) {
  struct Case {
    const char* what;
    WaveFormat format;
    SDL_AudioFormat expected;
  };
  // The braces hold format tag, channels, rate, bits and whether the header is the extensible
  // kind. Tag 1 is PCM and 3 is float. SDL has no 24-bit format, so such a file is announced as
  // 32-bit with packed_24 set, to tell that its samples must be widened first.
  const std::vector<Case> cases = {
      {"pcm 8", {1, 1, 22050, 8, false}, AUDIO_U8},
      {"pcm 16", {1, 2, 44100, 16, false}, AUDIO_S16LSB},
      {"pcm 24", {1, 2, 48000, 24, false}, AUDIO_S32LSB},
      {"pcm 32", {1, 1, 44100, 32, false}, AUDIO_S32LSB},
      {"float 32", {3, 2, 44100, 32, false}, AUDIO_F32LSB},
      {"extensible pcm 16", {1, 2, 44100, 16, true}, AUDIO_S16LSB},
      {"extensible float 32", {3, 2, 44100, 32, true}, AUDIO_F32LSB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ten frames make each data chunk an even number of bytes, so no pad byte follows and the
    // chunk ends exactly at the end of the file, as checked below.
    const std::string file = WaveBytes(c.format, std::vector<float>(10u * c.format.channels, 0.25f));
    const auto layout = ReadWavLayout(Bytes(file));
    // The text after << is evaluated only when the check fails, and then the variant does hold a
    // string.
    ASSERT_TRUE(std::holds_alternative<WavLayout>(layout)) << std::get<std::string>(layout);
    const WavLayout& wav = std::get<WavLayout>(layout);
    EXPECT_EQ(wav.format, c.expected);
    EXPECT_EQ(wav.channels, c.format.channels);
    EXPECT_EQ(wav.rate, static_cast<int>(c.format.rate));
    EXPECT_EQ(wav.packed_24, c.format.bits == 24);
    // Counted in the file's own bytes: ten frames of 24-bit stereo are 60, although the format
    // named is 32-bit.
    EXPECT_EQ(wav.data_size, 10u * c.format.channels * c.format.bits / 8);
    EXPECT_EQ(wav.data_offset + wav.data_size, file.size());
  }
}

TEST(WavLayoutTest, RefusesWhatItCannotPlayWithAReason) {
  const std::string good = WaveBytes({1, 1, 22050, 16, false}, std::vector<float>(8, 0.5f));
  std::string unknown_guid = WaveBytes({1, 2, 44100, 16, true}, std::vector<float>(8, 0.5f));
  // 12 bytes of RIFF header and 8 of chunk header come before the format chunk's body. The GUID
  // starts at 24 in it, and its first two bytes hold the format tag, so 26 is the first byte that
  // must match.
  unknown_guid[12 + 8 + 26] = 0x7f;  // a byte of the fixed part of the sub-format GUID
  std::string zero_channels = good;
  // The channel count is at offset 2 of the body. The file is mono, so clearing the low byte makes
  // it 0.
  zero_channels[12 + 8 + 2] = 0;
  // Ends right after the 16-byte format chunk, so the format is complete but no data chunk
  // follows.
  const std::string no_data = good.substr(0, 12 + 8 + 16);
  struct Case {
    const char* what;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not riff", "RIFX" + good.substr(4)},
      {"not wave", good.substr(0, 8) + "AVI " + good.substr(12)},
      {"adpcm", WaveBytes({2, 1, 22050, 4, false}, std::vector<float>(8, 0.0f))},
      {"float 64", WaveBytes({3, 1, 22050, 64, false}, {})},
      {"pcm 12", WaveBytes({1, 1, 22050, 12, false}, {})},
      {"extensible with an unknown sub-format", unknown_guid},
      {"no channels", zero_channels},
      {"no data chunk", no_data},
      {"cut inside the format chunk", good.substr(0, 12 + 8 + 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto layout = ReadWavLayout(Bytes(c.file));
    ASSERT_TRUE(std::holds_alternative<std::string>(layout));
    EXPECT_FALSE(std::get<std::string>(layout).empty());
  }
}

TEST(WavLayoutTest, SkipsOtherChunksAndCutsAShortDataChunkToWholeFrames) {
  const std::string plain = WaveBytes({1, 2, 44100, 16, false}, std::vector<float>(20, 0.5f));
  // A "LIST" chunk of odd length (padded) between the format and the data, and the data cut
  // short by three bytes, as a download that stopped early would leave it.
  const std::size_t data_at = 12 + 8 + 16;
  // The length 12 is given because the text contains zero bytes, at which a plain C string would
  // end. The literal is split before "abc", as those letters are hex digits and would be read into
  // the escape.
  std::string file = plain.substr(0, data_at) + std::string("LIST\x03\x00\x00\x00" "abc\x00", 12) +
                     plain.substr(data_at, plain.size() - data_at - 3);
  const auto layout = ReadWavLayout(Bytes(file));
  ASSERT_TRUE(std::holds_alternative<WavLayout>(layout)) << std::get<std::string>(layout);
  const WavLayout& wav = std::get<WavLayout>(layout);
  // The chunk takes 8 + 3 bytes and one of padding, then comes the data chunk's 8-byte header. A
  // reader that ignored the padding would look for that header one byte early.
  EXPECT_EQ(wav.data_offset, data_at + 12 + 8);
  EXPECT_EQ(wav.data_size, 36u);  // 37 bytes are left: nine whole frames of four
}

TEST(AudioMixerTest, VoicesAreScaledSummedAndClamped) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> voices;  // constant sample, volume
    float expected;
  };
  // The clamp applies to the sum: 0.9 + 0.9 = 1.8 becomes 1, and -0.9 - 0.6 = -1.5 becomes -1.
  const std::vector<Case> cases = {
      {"half volume is half amplitude", {{0.8f, 0.5f}}, 0.4f},
      {"two voices sum", {{0.3f, 1.0f}, {0.4f, 1.0f}}, 0.7f},
      {"silent voice adds nothing", {{0.3f, 1.0f}, {0.9f, 0.0f}}, 0.3f},
      {"too loud is clamped", {{0.9f, 1.0f}, {0.9f, 1.0f}}, 1.0f},
      {"too loud below is clamped", {{-0.9f, 1.0f}, {-0.6f, 1.0f}}, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioMixer mixer;
    // Voices are addressed by index, so there must be one for each clip before the first Start.
    mixer.ReserveVoices(c.voices.size());
    std::vector<std::vector<float>> clips;
    // 4096 stereo frames of one value. The clip must last at least the one buffer mixed below, or
    // the silence after it would fail the comparison.
    for (const auto& [sample, volume] : c.voices) clips.emplace_back(2u * 4096, sample);
    for (std::size_t i = 0; i < clips.size(); ++i) mixer.Start(i, clips[i], c.voices[i].second);
    const std::vector<float> out = MixFrames(mixer, kDeviceBufferFrames);
    for (float s : out) ASSERT_FLOAT_EQ(s, c.expected);
  }
}

TEST(AudioMixerTest, AVoicePlaysOutThenFallsSilentAndARestartBeginsAgain) {
  AudioMixer mixer;
  mixer.ReserveVoices(1);
  // 1500 frames: one mix of 1024 leaves 476 for the second, which must fill up with silence.
  std::vector<float> clip(2u * 1500);
  // A ramp that repeats every 97 values, so resuming at a wrong place such as the clip's start
  // would show. It stays below 1, so the clamp does not touch it.
  for (std::size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<float>(i % 97) / 100.0f;
  mixer.Start(0, clip, 1.0f);
  const std::vector<float> first = MixFrames(mixer, 1024);
  EXPECT_TRUE(mixer.voice(0).playing);
  const std::vector<float> rest = MixFrames(mixer, 1024);
  EXPECT_FALSE(mixer.voice(0).playing);
  EXPECT_TRUE(std::equal(clip.begin() + 2048, clip.end(), rest.begin()));
  // 3000 - 2048 = 952 values are still sound; everything after them must be exactly zero.
  EXPECT_EQ(Peak(std::span(rest).subspan(clip.size() - 2048)), 0.0f);
  mixer.Start(0, clip, 1.0f);
  EXPECT_EQ(MixFrames(mixer, 1024), first);
}

TEST_F(MusicStreamTest, EveryStoredFormatComesOutAtItsLevelAndLength) {
  const std::vector<WaveFormat> formats = {
      {1, 1, 44100, 8, false},  {1, 2, 44100, 16, false}, {1, 2, 44100, 24, false},
      {1, 1, 44100, 32, false}, {3, 2, 44100, 32, false}, {1, 2, 44100, 16, true},
  };
  for (const WaveFormat& format : formats) {
    SCOPED_TRACE(std::to_string(format.tag) + "/" + std::to_string(format.bits) + " bit");
    auto music = Open(format, testing_audio::Sine(format, 0.2f, 441.0f, 0.5f), false);
    ASSERT_NE(music, nullptr);
    const std::vector<float> all = ReadAll(*music);
    EXPECT_TRUE(music->Finished());
    // 0.2 s at 44100 Hz is 8820 frames, whatever the sample size or channel count in the file.
    EXPECT_NEAR(static_cast<double>(all.size()) / kDeviceChannels, 8820.0, 8.0);
    // The tolerance leaves room for 8-bit sound, whose steps are 1/128, about 0.008.
    EXPECT_NEAR(Peak(all), 0.5f, 0.01f);
  }
}

// A 22050 Hz mono 16-bit sound, streamed as a tune and converted whole as an effect, lasts as
// long and sounds as high at the device rate, to its last wave: a short click too.
TEST_F(MusicStreamTest, AHalfRateMonoSoundPlaysAtItsPitchAndLengthToTheEnd) {
  const WaveFormat format{1, 1, 22050, 16, false};
  for (const float seconds : {0.5f, 0.1f, 0.01f}) {
    SCOPED_TRACE(std::to_string(seconds) + " s");
    const std::vector<float> samples = testing_audio::Sine(format, seconds, 441.0f, 0.5f);
    // The device runs at twice this rate, so each mono sample becomes two frames.
    const double frames = static_cast<double>(samples.size()) * 2.0;
    // Two sign changes for each wave: 0.1 s of 441 Hz gives 88.
    const int waves = static_cast<int>(std::lround(2.0 * 441.0 * static_cast<double>(seconds)));
    auto music = Open(format, samples, false);
    ASSERT_NE(music, nullptr);
    const std::vector<float> streamed = ReadAll(*music);
    EXPECT_NEAR(static_cast<double>(streamed.size()) / kDeviceChannels, frames, 2.0);
    EXPECT_NEAR(ZeroCrossings(streamed), waves, 2);
    // The last wave is there at full level, not cut off or faded by the converter.
    EXPECT_NEAR(Peak(std::span(streamed).last(std::min<std::size_t>(streamed.size(), 2 * 100))), 0.5f, 0.05f);
    // Mono must reach both channels unchanged and equal.
    for (std::size_t i = 0; i < streamed.size(); i += 2) ASSERT_EQ(streamed[i], streamed[i + 1]);

    const std::string file = WaveBytes(format, samples);
    const auto layout = std::get<WavLayout>(ReadWavLayout(Bytes(file)));
    // The header is cut off first, as its bytes would otherwise be heard as a click.
    const auto effect = ConvertToDeviceFormat(layout.format, layout.channels, layout.rate,
                                              Bytes(file).subspan(layout.data_offset, layout.data_size));
    ASSERT_TRUE(effect.has_value());
    EXPECT_NEAR(static_cast<double>(effect->size()) / kDeviceChannels, frames, 2.0);
    EXPECT_NEAR(ZeroCrossings(*effect), waves, 2);
  }
}

TEST_F(MusicStreamTest, ATuneThatDoesNotLoopEndsAndTheMixerStopsAddingIt) {
  const WaveFormat format{3, 2, 44100, 32, false};
  AudioMixer mixer;
  mixer.ReplaceMusic(Open(format, testing_audio::Sine(format, 0.1f, 441.0f, 0.8f), false), 0.5f);
  ASSERT_TRUE(mixer.MusicPlaying());
  std::vector<float> heard;
  // The buffers together must outlast the tune's 4410 frames, so that both its end and the silence
  // after it are heard.
  for (int i = 0; i < 8; ++i) {
    const std::vector<float> out = MixFrames(mixer, kDeviceBufferFrames);
    heard.insert(heard.end(), out.begin(), out.end());
  }
  EXPECT_FALSE(mixer.MusicPlaying());
  // The sine's 0.8 times the music volume 0.5.
  EXPECT_NEAR(Peak(std::span(heard).first(2 * 4410)), 0.4f, 0.001f);  // at the music's volume
  EXPECT_EQ(Peak(std::span(heard).subspan(2 * 4410)), 0.0f);
}

TEST_F(MusicStreamTest, ALoopingTuneWrapsWithoutAGap) {
  // 45 whole waves in 4410 frames, so the repeated tune is one unbroken sine.
  const WaveFormat format{3, 2, 44100, 32, false};
  constexpr double kHertz = 450.0;
  AudioMixer mixer;
  mixer.ReplaceMusic(Open(format, testing_audio::Sine(format, 0.1f, static_cast<float>(kHertz), 0.5f), true), 1.0f);
  std::vector<float> heard;
  for (int i = 0; i < 12; ++i) {  // nearly three rounds of the tune
    const std::vector<float> out = MixFrames(mixer, kDeviceBufferFrames);
    heard.insert(heard.end(), out.begin(), out.end());
  }
  EXPECT_TRUE(mixer.MusicPlaying());
  for (std::size_t frame = 0; frame < heard.size() / 2; ++frame) {
    // The frame number is taken modulo the tune's 4410 frames. At its steepest the sine moves
    // about 0.03 per frame, so even one frame lost or added at the wrap would far exceed the
    // tolerance.
    const double expected = 0.5 * std::sin(6.283185307179586 * kHertz * static_cast<double>(frame % 4410) / 44100.0);
    ASSERT_NEAR(heard[2 * frame], expected, 1e-4) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine
