/*
 * Parses a small tune and follows it from text to timed events and then to stereo samples. The
 * score is checked first for steps, keys and lengths; the rendered loop is then checked for exact
 * length, loudness, peak and a smooth join from its end to its start. A table of broken tunes
 * checks that each fault names its line. The expected numbers all come from the one shared tune
 * text, so a change there shifts them.
 */
#include "assetgen/tune_render.h"

#include <gtest/gtest.h>

#include <cmath>

#include "assetgen/mastering.h"
#include "assetgen/synth.h"

namespace assetgen {
namespace {

TuneScore Parse(const std::string& text) { return ParseTune(ParseSourceText("t.tune", text)); }

// Each pattern is eight steps long, as the "|" takes no step. Every track must fill the same 16
// steps, which is why the echo and drum tracks are padded with rest:8.
const char* kTune =
    "tune Music/t tempo=120 steps=4 loudness=-18 reverb=0.3\n"
    "instrument lead wave=square duty=0.25 env=0.01,0.2,0.5,0.6 vol=0.5 lp=3000 send=0.4 echo=3,0.4,0.3\n"
    "instrument bass wave=triangle env=0.005,0.1,0.8,0.05 sub=0.3\n"
    "drum k kind=kick\n"
    "drum h kind=hat\n"
    "pattern mel lead\n"
    "  C5 - E5 G5 | A5 - - -\n"
    "end\n"
    "pattern low bass\n"
    "  C3 - - - | . . F2 -\n"
    "end\n"
    "pattern beat drums\n"
    "  k . h . | k+h . h k'\n"
    "end\n"
    "song\n"
    "  lead: mel mel^5\n"
    "  echo: rest:8 mel@bass^-12\n"
    "  bass: low*2\n"
    "  drums: beat rest:8\n"
    "end\n";

TEST(Tune, ReadsPatternsIntoTimedEvents) {
  const TuneScore score = Parse(kTune);
  EXPECT_EQ(score.total_steps, 16);
  // At 120 beats a minute a beat lasts 0.5 s, and four steps share it.
  EXPECT_DOUBLE_EQ(score.StepSeconds(), 0.125);
  // The lead's second pass is transposed up a fourth; the held A5 lasts four steps.
  std::vector<int> lead_keys;
  for (const ScoreEvent& event : score.events) {
    // Instruments are numbered in the order they are declared: lead 0, bass 1, then the drums from
    // 2.
    if (event.instrument == 0) lead_keys.push_back(event.key);
  }
  EXPECT_EQ(lead_keys, (std::vector<int>{72, 76, 79, 81, 77, 81, 84, 86}));
  // The echo track hands the melody to the bass an octave down, after a rest.
  const auto handed = std::find_if(score.events.begin(), score.events.end(),
                                   [](const ScoreEvent& e) { return e.instrument == 1 && e.key == 60; });
  ASSERT_NE(handed, score.events.end());
  EXPECT_EQ(handed->step, 8);
  // Key 81 occurs twice on the lead, as the held A5 and later as E5 raised by five. The search
  // takes the first, so it relies on the first pass coming before the second in the events.
  const auto held = std::find_if(score.events.begin(), score.events.end(),
                                 [](const ScoreEvent& e) { return e.instrument == 0 && e.key == 81; });
  EXPECT_EQ(held->length, 4);
  EXPECT_EQ(held->step, 4);
  // Step 4 of the beat is "k+h", two drums struck at once, each an event of its own.
  const auto chord_hits = std::count_if(score.events.begin(), score.events.end(),
                                        [](const ScoreEvent& e) { return e.step == 4 && e.instrument >= 2; });
  EXPECT_EQ(chord_hits, 2);
}

TEST(Tune, RendersExactlyOneLoopThatJoinsWithoutASeam) {
  const TuneScore score = Parse(kTune);
  const std::vector<float> samples = RenderTune(score);
  const std::size_t frames = LoopFrames(score);
  // 16 steps of 0.125 s. The tails must not lengthen the loop, or it would repeat late.
  EXPECT_EQ(frames, static_cast<std::size_t>(2.0 * kSampleRate));
  ASSERT_EQ(samples.size(), frames * 2);
  for (const float s : samples) ASSERT_TRUE(std::isfinite(s));
  EXPECT_NEAR(RmsLevel(samples), DecibelsToGain(-18.0), 0.01);
  EXPECT_LE(PeakLevel(samples), DecibelsToGain(-1.0) + 1e-6);
  // The last notes' tails (release, echo, room) already sound at the start, so the join from
  // the last frame to the first is no bigger a step than the music takes anywhere else.
  double largest_step = 0.0;
  // Samples alternate left and right, so the previous value of the same channel is two places
  // back.
  for (std::size_t i = 2; i < samples.size(); ++i) {
    largest_step = std::max(largest_step, std::fabs(static_cast<double>(samples[i]) - static_cast<double>(samples[i - 2])));
  }
  for (std::size_t channel = 0; channel < 2; ++channel) {
    const double join = std::fabs(static_cast<double>(samples[channel]) - static_cast<double>(samples[samples.size() - 2 + channel]));
    EXPECT_LE(join, largest_step);
  }
  // 200 values are the first 100 stereo frames.
  const std::vector<float> opening(samples.begin(), samples.begin() + 200);
  EXPECT_GT(PeakLevel(opening), 1e-4) << "the tails of the end should be heard at the start";
}

TEST(Tune, FaultsNameTheirLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string head = "tune Music/t\ninstrument a\ndrum k kind=kick\n";
  const Case cases[] = {
      {head + "pattern p a\n  C4 H4\nend\n", "t.tune:5: 'H4' is not a note"},
      {head + "pattern p a\n  . -\nend\n", "t.tune:5: '-' holds a note, but no note sounds before it"},
      {head + "pattern p b\n  C4\nend\n", "t.tune:4: unknown instrument 'b'"},
      {head + "pattern p drums\n  k x\nend\n", "t.tune:5: unknown instrument 'x'"},
      {head + "pattern p a\n  C4 D4\nend\nsong\n  one: p\n  two: p*2\nend\n",
       "t.tune:9: track 'two' lasts 4 steps, track 'one' 2"},
      {head + "pattern p a\n  C4\nend\nsong\n  one: q\nend\n", "t.tune:8: unknown pattern 'q'"},
      {head + "instrument a\n", "t.tune:4: instrument 'a' is given twice"},
      {head + "pattern p a\n  C4\nend\nsong\n  one: p@k\nend\n", "t.tune:8: a drum plays in a 'drums' pattern"},
      {"tune Music/t tempo=5\n", "t.tune:1: tempo must be 20..400"},
      {head, "t.tune:1: the tune has no song"},
  };
  for (const Case& c : cases) {
    std::string error;
    try {
      Parse(c.text);
    } catch (const SourceError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
  }
}

}  // namespace
}  // namespace assetgen
