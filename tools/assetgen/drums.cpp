/*
 * Maps drum names to kinds and renders each kind as one to three short voices, all passed the same
 * output buffer. Body and FilteredNoise prepare the settings of a voice, and Hit hands them to
 * RenderVoice with the timing and the start and end frequencies. Extra layers of a hit use the
 * seeds just above the given one.
 */
#include "assetgen/drums.h"

namespace assetgen {

// Names match exactly, including case. The list in the error text is separate and must be kept in
// step with the names.
DrumKind ParseDrumKind(const SourceLine& line, const std::string& text) {
  if (text == "kick") return DrumKind::Kick;
  if (text == "snare") return DrumKind::Snare;
  if (text == "hat") return DrumKind::Hat;
  if (text == "openhat") return DrumKind::OpenHat;
  if (text == "clap") return DrumKind::Clap;
  if (text == "tom") return DrumKind::Tom;
  if (text == "shaker") return DrumKind::Shaker;
  if (text == "rim") return DrumKind::Rim;
  Fail(line, "unknown drum '" + text + "' (kick, snare, hat, openhat, clap, tom, shaker, rim)");
}

namespace {

VoiceSettings Body(Wave wave, double decay, double volume) {
  VoiceSettings s;
  s.wave = wave;
  s.envelope = {0.001, decay, 0.0, 0.01};
  s.volume = volume;
  return s;
}

VoiceSettings FilteredNoise(Filter::Kind kind, double cutoff, double decay, double volume) {
  VoiceSettings s = Body(Wave::Noise, decay, volume);
  s.filter = kind;
  // Both ends of the cutoff are equal, so the filter does not sweep during the hit.
  s.cutoff_from = s.cutoff_to = cutoff;
  return s;
}

void Hit(const VoiceSettings& s, double start, double held, double from, double to, double velocity,
         std::uint32_t seed, std::vector<float>& out) {
  RenderVoice(s, NoteOn{start, held, from, to, true, velocity, seed}, out);
}

}  // namespace

void RenderDrum(DrumKind kind, const DrumTuning& t, double start, double velocity, std::uint32_t seed,
                std::vector<float>& out) {
  const double p = t.pitch;
  const double d = t.decay;
  // Given as both frequencies of the noise voices, whatever the tuning; where pitch affects noise,
  // it does so through the filter cutoff.
  constexpr double kWhite = 20000.0;
  // There is no default case, so a new kind renders nothing until it gets its own.
  switch (kind) {
    case DrumKind::Kick:
      Hit(Body(Wave::Sine, 0.32 * d, 1.0), start, 0.09, 160.0 * p, 48.0 * p, velocity, seed, out);
      // The noise click of the kick uses neither pitch nor decay, so tuning changes the sine body
      // alone.
      Hit(FilteredNoise(Filter::Kind::LowPass, 3000.0, 0.012, 0.25), start, 0.01, kWhite, kWhite,
          velocity, seed + 1, out);
      break;
    case DrumKind::Snare:
      Hit(Body(Wave::Triangle, 0.09 * d, 0.55), start, 0.03, 210.0 * p, 170.0 * p, velocity, seed, out);
      Hit(FilteredNoise(Filter::Kind::BandPass, 3200.0 * p, 0.16 * d, 0.8), start, 0.01, kWhite, kWhite,
          velocity, seed + 1, out);
      break;
    case DrumKind::Hat:
      Hit(FilteredNoise(Filter::Kind::HighPass, 7500.0 * p, 0.045 * d, 0.5), start, 0.005, kWhite,
          kWhite, velocity, seed, out);
      break;
    case DrumKind::OpenHat:
      // Compared with the closed hat, the cutoff is lower and the decay about six times as long.
      Hit(FilteredNoise(Filter::Kind::HighPass, 6500.0 * p, 0.28 * d, 0.45), start, 0.01, kWhite, kWhite,
          velocity, seed, out);
      break;
    case DrumKind::Clap:
      // Bursts start 0, 11 and 22 ms after the hit. The first two have a fixed short decay; the
      // last carries the tail and follows the tuning, so a decay of 2 makes it 0.28.
      for (int burst = 0; burst < 3; ++burst) {
        Hit(FilteredNoise(Filter::Kind::BandPass, 1400.0 * p, burst == 2 ? 0.14 * d : 0.012, 0.7),
            start + 0.011 * burst, 0.004, kWhite, kWhite, velocity, seed + static_cast<std::uint32_t>(burst), out);
      }
      break;
    case DrumKind::Tom:
      // With a pitch of 2 the sweep runs from 300 down to 190 instead of 150 to 95.
      Hit(Body(Wave::Sine, 0.3 * d, 0.9), start, 0.05, 150.0 * p, 95.0 * p, velocity, seed, out);
      break;
    case DrumKind::Shaker: {
      VoiceSettings s = FilteredNoise(Filter::Kind::HighPass, 5200.0 * p, 0.06 * d, 0.35);
      // Replaces the attack from Body with one as long as the held time, so the sound swells in
      // instead of striking.
      s.envelope.attack = 0.012;
      Hit(s, start, 0.012, kWhite, kWhite, velocity, seed, out);
      break;
    }
    case DrumKind::Rim:
      Hit(Body(Wave::Triangle, 0.03 * d, 0.6), start, 0.005, 820.0 * p, 780.0 * p, velocity, seed, out);
      Hit(FilteredNoise(Filter::Kind::BandPass, 2500.0 * p, 0.02 * d, 0.4), start, 0.003, kWhite, kWhite,
          velocity, seed + 1, out);
      break;
  }
}

}  // namespace assetgen
