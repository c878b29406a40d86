/*
 * Mixes a parsed score down to one loopable stereo buffer. RenderTrack draws each instrument into
 * its own mono track two loops long, echo included; RenderTune pans the tracks into a stereo mix,
 * feeds a shared reverb, cuts away the first pass and sets the loudness of what is left.
 * GenerateTune wraps this with reading the source, an optional report and saving the wave.
 */
#include "assetgen/tune_render.h"

#include <cmath>
#include <numbers>
#include <ostream>

#include "assetgen/mastering.h"
#include "assetgen/reverb.h"

namespace assetgen {

namespace {

double At(const std::vector<float>& samples, std::size_t i) { return static_cast<double>(samples[i]); }

// Builds the repeats in a separate buffer that feeds on itself, then mixes them in. With feedback
// 0.5 and mix 0.4 the repeats of a sound come at 0.4, 0.2 and 0.1 of its level. A delay of 2 steps
// of 0.125 s is 11025 samples.
void AddEcho(std::vector<float>& track, const Instrument& instrument, double step_seconds) {
  if (instrument.echo_steps <= 0.0 || instrument.echo_mix <= 0.0) return;
  const auto delay = static_cast<std::size_t>(std::lround(instrument.echo_steps * step_seconds * kSampleRate));
  if (delay == 0 || delay >= track.size()) return;
  std::vector<float> echo(track.size(), 0.0f);
  for (std::size_t i = delay; i < track.size(); ++i) {
    echo[i] = static_cast<float>(At(track, i - delay) + instrument.echo_feedback * At(echo, i - delay));
  }
  for (std::size_t i = 0; i < track.size(); ++i) {
    track[i] = static_cast<float>(At(track, i) + instrument.echo_mix * At(echo, i));
  }
}

// Odd steps, counted from the start of the song, come late: with swing 0.2 and steps of 0.125 s,
// step 3 starts at 3.2 steps, or 0.4 s.
double StepStart(const TuneScore& score, int step) {
  const double late = (step % 2 == 1) ? score.swing : 0.0;
  return (step + late) * score.StepSeconds();
}

// Every note of one instrument over both passes, each event seeded the same in both.
std::vector<float> RenderTrack(const TuneScore& score, std::size_t instrument_index, std::size_t loop) {
  std::vector<float> track(loop * 2, 0.0f);
  const Instrument& instrument = score.instruments[instrument_index];
  // Taken from the rounded frame count, not from the tempo, so the second pass starts exactly on
  // frame loop.
  const double loop_seconds = static_cast<double>(loop) / kSampleRate;
  for (std::size_t pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < score.events.size(); ++i) {
      const ScoreEvent& event = score.events[i];
      if (event.instrument != instrument_index) continue;
      const double start = static_cast<double>(pass) * loop_seconds + StepStart(score, event.step);
      // The seed follows the event's place in the whole score, so adding an event earlier changes
      // the noise of those after it.
      const auto seed = static_cast<std::uint32_t>(i * 7919 + 17);
      if (instrument.drum) {
        RenderDrum(*instrument.drum, instrument.tuning, start, event.velocity * instrument.voice.volume, seed, track);
      } else {
        const double frequency = NoteFrequency(event.key);
        const double held = event.length * score.StepSeconds() * instrument.gate;
        RenderVoice(instrument.voice, NoteOn{start, held, frequency, frequency, true, event.velocity, seed}, track);
      }
    }
  }
  // Echo runs over both passes at once, so repeats from the end of the first fall into the second.
  AddEcho(track, instrument, score.StepSeconds());
  return track;
}

}  // namespace

// Rounds once for the whole song, so no error builds up per step: 64 steps of 0.125 s are 352800
// frames.
std::size_t LoopFrames(const TuneScore& score) {
  return static_cast<std::size_t>(std::lround(score.total_steps * score.StepSeconds() * kSampleRate));
}

std::vector<float> RenderTune(const TuneScore& score, TrackLevels* levels) {
  const std::size_t loop = LoopFrames(score);
  // Two passes of two interleaved channels; the send below is mono and needs only loop * 2.
  std::vector<float> mix(loop * 4, 0.0f);
  std::vector<float> send(loop * 2, 0.0f);
  for (std::size_t t = 0; t < score.instruments.size(); ++t) {
    const Instrument& instrument = score.instruments[t];
    const std::vector<float> track = RenderTrack(score, t, loop);
    if (levels != nullptr) levels->emplace_back(instrument.name, RmsLevel(track));
    // Maps pan -1..1 to 0..90 degrees. At the centre both gains are 1; at either end one is about
    // 1.41 and the other 0, so the summed power stays the same.
    const double angle = (instrument.pan + 1.0) * std::numbers::pi / 4.0;
    const double left = std::cos(angle) * std::numbers::sqrt2;
    const double right = std::sin(angle) * std::numbers::sqrt2;
    for (std::size_t i = 0; i < track.size(); ++i) {
      const double value = At(track, i);
      mix[i * 2] = static_cast<float>(At(mix, i * 2) + value * left);
      mix[i * 2 + 1] = static_cast<float>(At(mix, i * 2 + 1) + value * right);
      send[i] = static_cast<float>(At(send, i) + value * instrument.send);
    }
  }
  if (score.reverb_mix > 0.0) {
    Reverb room(score.room, 0.5);
    room.Process(send, mix, score.reverb_mix);
  }
  RemoveOffset(mix, 2);
  // The first loop * 2 floats are the first pass. The cut comes after the reverb so that its tail
  // carries over too.
  std::vector<float> second_pass(mix.begin() + static_cast<std::ptrdiff_t>(loop * 2), mix.end());
  NormalizeLoudness(second_pass, score.loudness_db, score.ceiling_db);
  return second_pass;
}

void GenerateTune(const std::filesystem::path& source, SourceReader& reader, Output& output) {
  const TuneScore score = ReadTune(source, reader);
  TrackLevels levels;
  const std::vector<float> samples = RenderTune(score, &levels);
  if (std::ostream* report = output.Report()) {
    *report << score.resource << ": " << static_cast<double>(samples.size() / 2) / kSampleRate << " s, peak "
            << 20.0 * std::log10(PeakLevel(samples)) << " dBFS, RMS " << 20.0 * std::log10(RmsLevel(samples))
            << " dBFS; instruments before mastering (dB RMS):";
    // The tiny addend gives a silent instrument -180 dB instead of the logarithm of 0.
    for (const auto& [name, level] : levels) *report << " " << name << " " << std::lround(20.0 * std::log10(level + 1e-9));
    *report << "\n";
  }
  output.SaveWave(score.resource, samples, 2, kSampleRate);
}

}  // namespace assetgen
