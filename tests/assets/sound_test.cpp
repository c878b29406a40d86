/*
 * Renders short sounds written as source text and checks the samples that come out: their length,
 * peak and loudness, the silence between and after notes, and the fault text for bad input. A
 * small helper splits the text into lines and hands them to the renderer, so a fault from either
 * step reaches the test as a SourceError. The last test leaves synthesis aside and sends samples
 * through a WAV file and back.
 */
#include "assetgen/sound_recipe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "assetgen/mastering.h"
#include "assetgen/synth.h"
#include "assetgen/wav_file.h"
#include "temp_folder.h"

namespace assetgen {
namespace {

// The first line is the sound's header, the last its "end", and the voices lie between. "end" is
// dropped unseen, so the text needs at least these two lines: with one, the range would run
// backwards.
std::vector<float> Render(const std::string& text) {
  const auto lines = ParseSourceText("s.sfx", text);
  return RenderSound(lines[0], std::vector<SourceLine>(lines.begin() + 1, lines.end() - 1));
}

bool AllFinite(const std::vector<float>& samples) {
  for (const float s : samples) {
    if (!std::isfinite(s)) return false;
  }
  return true;
}

TEST(SoundRecipe, RendersTheGivenLengthAtTheRequestedPeak) {
  const auto samples = Render(
      "sound Sound/x length=0.5 peak=-3\n"
      "  tone wave=square freq=300>900 dur=0.2 env=0.002,0.05,0.6,0.06 lp=5000\n"
      "  noise start=0.1 dur=0.1 hp=2000 vol=0.5\n"
      "end\n");
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(0.5 * kSampleRate));
  EXPECT_TRUE(AllFinite(samples));
  EXPECT_NEAR(PeakLevel(samples), DecibelsToGain(-3.0), 1e-3);
  EXPECT_GT(RmsLevel(samples), 0.05);
  // Nothing sounds after the voices' release, and the last sample is silent (no click).
  EXPECT_EQ(samples.back(), 0.0f);
  // The tone is over by 0.2 + 0.06 release = 0.26 s, so a tail from 0.35 s leaves a margin.
  const std::vector<float> tail(samples.begin() + static_cast<std::ptrdiff_t>(0.35 * kSampleRate), samples.end());
  EXPECT_LT(PeakLevel(tail), 5e-3);
}

TEST(SoundRecipe, LengthDefaultsToTheEndOfTheLastNote) {
  const auto samples = Render(
      "sound Sound/x\n"
      "  notes notes=C5,E5,r,G5 step=0.1 gate=0.5 env=0.001,0.02,0.5,0.05\n"
      "end\n");
  // Four steps; the last note starts at 0.3 and sounds 0.05 + its 0.05 release.
  EXPECT_NEAR(static_cast<double>(samples.size()) / kSampleRate, 0.4, 1e-3);
  // The rest is silent.
  const std::vector<float> rest(samples.begin() + static_cast<std::ptrdiff_t>(0.21 * kSampleRate),
                                samples.begin() + static_cast<std::ptrdiff_t>(0.29 * kSampleRate));
  EXPECT_LT(PeakLevel(rest), 1e-3);
}

TEST(SoundRecipe, FaultsNameTheirLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"sound S\n  tone wave=buzz\nend\n", "s.sfx:2: unknown wave 'buzz'"},
      {"sound S\n  notes notes=C5,H5\nend\n", "s.sfx:2: 'H5' is not a number"},
      {"sound S\n  tone freq=0\nend\n", "s.sfx:2: a frequency must be above 0 Hz"},
      {"sound S\n  chirp\nend\n", "s.sfx:2: unknown voice 'chirp'"},
      {"sound S\n  tone env=0.1,0.1,2,0.1\nend\n", "s.sfx:2: envelope times"},
      {"sound S length=99\n  tone\nend\n", "s.sfx:1: length must be above 0"},
  };
  for (const Case& c : cases) {
    // Stays empty when nothing is thrown, so a missing fault fails the search below too.
    std::string error;
    try {
      Render(c.text);
    } catch (const SourceError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
  }
}

TEST(WavFile, WritesSixteenBitPcmThatReadsBack) {
  TempFolder folder;
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.5f, -1.0f, 0.25f};
  WriteWav(folder.path() / "x.wav", samples, 2, kSampleRate);
  const WavData data = ReadWav(folder.path() / "x.wav");
  EXPECT_EQ(data.channels, 2);
  EXPECT_EQ(data.sample_rate, kSampleRate);
  ASSERT_EQ(data.samples.size(), samples.size());
  EXPECT_NEAR(data.samples[1], 0.5f, 1e-4);
  EXPECT_NEAR(data.samples[3], 1.0f, 1e-4);  // clipped, not wrapped
  EXPECT_NEAR(data.samples[4], -1.0f, 1e-4);
  // A 44-byte header, then two bytes for each of the six samples: 56 bytes.
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "x.wav"), 44u + samples.size() * 2);
}

}  // namespace
}  // namespace assetgen
