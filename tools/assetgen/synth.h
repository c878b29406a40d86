#pragma once
// Building blocks of the synthesizer: oscillators, noise, envelopes and a filter.
#include <cstdint>
#include <string>

#include "assetgen/source_lines.h"

namespace assetgen {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

Wave ParseWave(const SourceLine& line, const std::string& text);

// Band-limited (PolyBLEP) square and saw so high notes do not whistle with aliasing.
class Oscillator {
 public:
  Oscillator(Wave wave, double duty, std::uint32_t seed);
  double Next(double frequency);

 private:
  Wave wave_;
  double duty_;
  double phase_ = 0.0;
  std::uint32_t noise_;
  double held_noise_ = 0.0;
};

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
  double Next();

 private:
  std::uint32_t state_;
};

// Attack, decay to the sustain level, hold while the note is held, release afterwards (seconds).
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;

  // Level at `time` seconds after the start of a note held for `held` seconds.
  double Level(double time, double held) const;
};
// "attack,decay,sustain,release".
Envelope ParseEnvelope(const SourceLine& line, const std::string& text);

// Two-pole state-variable filter (trapezoidal, stable when the cutoff moves every sample).
class Filter {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  explicit Filter(Kind kind) : kind_(kind) {}
  double Process(double input, double cutoff, double resonance);

 private:
  Kind kind_;
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

double NoteFrequency(double midi_note);

}  // namespace assetgen
