/*
 * Adds one note to a mono buffer, sample by sample. The pitch comes from the sweep and vibrato and
 * drives either an FM pair or the main oscillator with its optional twin; the sub-octave, filter
 * and envelope follow. All running state is local to the call, so notes mix by plain addition.
 */
#include "assetgen/voice.h"

#include <cmath>
#include <numbers>

namespace assetgen {

double VoiceLength(const VoiceSettings& settings, const NoteOn& note) {
  return note.held + settings.envelope.release;
}

void RenderVoice(const VoiceSettings& s, const NoteOn& note, std::vector<float>& out) {
  const auto first = static_cast<long>(std::lround(note.start * kSampleRate));
  const auto count = static_cast<long>(std::ceil(VoiceLength(s, note) * kSampleRate));
  Oscillator main(s.wave, s.duty, note.seed);
  // A different seed from the main oscillator: note seed 1 gives 10 here.
  Oscillator twin(s.wave, s.duty, note.seed * 7u + 3u);
  Oscillator sub(Wave::Sine, 0.5, 0);
  Filter filter(s.filter.value_or(Filter::Kind::LowPass));
  double modulator_phase = 0.0;
  double carrier_phase = 0.0;
  const double ratio = note.frequency_to / note.frequency_from;
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    // Skips the part before the buffer; time still counts from the note's own start.
    if (at < 0) continue;
    if (at >= static_cast<long>(out.size())) break;
    const double t = static_cast<double>(i) / kSampleRate;
    // Stays at 1 during the release, so sweeps hold their end value. A held time of zero starts
    // there and avoids the division.
    const double progress = note.held > 0.0 ? std::min(t / note.held, 1.0) : 1.0;
    // Halfway from 220 to 880 Hz, the exponential sweep is at 440 and the linear one at 550.
    double frequency = note.exponential_sweep
                           ? note.frequency_from * std::pow(ratio, progress)
                           : note.frequency_from + (note.frequency_to - note.frequency_from) * progress;
    if (s.vibrato_depth > 0.0 && t > s.vibrato_delay) {
      const double ramp = std::min((t - s.vibrato_delay) / 0.15, 1.0);
      frequency *= std::pow(2.0, ramp * s.vibrato_depth / 12.0 *
                                     std::sin(2.0 * std::numbers::pi * s.vibrato_rate * t));
    }
    double value = 0.0;
    if (s.fm_ratio > 0.0) {
      const double index = s.fm_decay > 0.0 ? s.fm_index * std::exp(-t / s.fm_decay) : s.fm_index;
      const double modulator = std::sin(2.0 * std::numbers::pi * modulator_phase);
      value = std::sin(2.0 * std::numbers::pi * carrier_phase + index * modulator);
      // Phases are summed step by step, so a changing frequency causes no jumps. Dropping whole
      // turns keeps them small without altering the sine.
      modulator_phase += frequency * s.fm_ratio / kSampleRate;
      carrier_phase += frequency / kSampleRate;
      modulator_phase -= std::floor(modulator_phase);
      carrier_phase -= std::floor(carrier_phase);
    } else {
      value = main.Next(frequency);
      if (s.detune != 0.0) {
        value = 0.6 * (value + twin.Next(frequency * std::pow(2.0, s.detune / 12.0)));
      }
    }
    if (s.sub > 0.0) value += s.sub * sub.Next(frequency / 2.0);
    if (s.filter) {
      // The ratio form needs cutoffs above 0. The lower limit on the decay avoids dividing by
      // zero.
      const double cutoff = s.cutoff_from * std::pow(s.cutoff_to / s.cutoff_from, progress) +
                            s.cutoff_env * std::exp(-t / std::max(s.cutoff_decay, 1e-4));
      value = filter.Process(value, cutoff, s.resonance);
    }
    const double level = s.envelope.Level(t, note.held) * s.volume * note.velocity;
    out[static_cast<std::size_t>(at)] += static_cast<float>(value * level);
  }
}

}  // namespace assetgen
