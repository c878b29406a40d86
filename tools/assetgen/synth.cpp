/*
 * Computes sound one sample at a time at kSampleRate. Oscillator, Noise and Filter carry state
 * from call to call, so separate signals need separate instances, each called once per sample in
 * time order. Envelope keeps no running state and can be asked for any time. The parse functions
 * turn source words into settings and report bad ones through Fail.
 */
#include "assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/values.h"

namespace assetgen {

namespace {

// Smooths a jump at the phase wrap, for phase t in [0, 1) and phase step dt. The correction rises
// from -1 at t = 0 to 0 at t = dt, and from 0 at t = 1 - dt towards 1 at the wrap. With dt = 0
// neither branch runs, so nothing is divided by zero.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Wave ParseWave(const SourceLine& line, const std::string& text) {
  if (text == "sine") return Wave::Sine;
  if (text == "square") return Wave::Square;
  if (text == "saw") return Wave::Saw;
  if (text == "triangle") return Wave::Triangle;
  if (text == "noise") return Wave::Noise;
  Fail(line, "unknown wave '" + text + "' (sine, square, saw, triangle, noise)");
}

// A xorshift state of 0 would stay 0 for good, so seed 0 becomes 1.
Oscillator::Oscillator(Wave wave, double duty, std::uint32_t seed)
    : wave_(wave), duty_(std::clamp(duty, 0.05, 0.95)), noise_(seed == 0 ? 1u : seed) {}

double Oscillator::Next(double frequency) {
  const double dt = std::clamp(frequency / kSampleRate, 0.0, 0.5);
  double value = 0.0;
  switch (wave_) {
    case Wave::Sine:
      value = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Wave::Saw:
      value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Wave::Square: {
      value = phase_ < duty_ ? 1.0 : -1.0;
      value += PolyBlep(phase_, dt);
      // The falling edge lies at duty_, so the phase is shifted to make that edge the wrap
      // PolyBlep expects: with duty 0.25, phase 0.25 becomes 1.0 and wraps to 0.
      double shifted = phase_ + (1.0 - duty_);
      if (shifted >= 1.0) shifted -= 1.0;
      value -= PolyBlep(shifted, dt);
      break;
    }
    case Wave::Triangle:
      value = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
      break;
    case Wave::Noise:
      // Noise that picks a new level eight times per cycle: low notes rumble, high ones hiss.
      phase_ += frequency * 8.0 / kSampleRate - dt;
      // A level of 0.0 means none has been drawn yet: the divisor ends in .5, so no integer state
      // maps to exactly 0.
      if (phase_ >= 1.0 || held_noise_ == 0.0) {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        held_noise_ = static_cast<double>(noise_) / 2147483647.5 - 1.0;
        phase_ -= std::floor(phase_);
      }
      value = held_noise_;
      break;
  }
  phase_ += dt;
  while (phase_ >= 1.0) phase_ -= 1.0;
  return value;
}

double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

double Envelope::Level(double time, double held) const {
  const auto held_level = [this](double t) {
    if (t < attack) return attack > 0.0 ? t / attack : 1.0;
    const double into_decay = t - attack;
    if (decay <= 0.0) return sustain;
    // Exponential fall that reaches the sustain level (within 1 %) at the end of the decay.
    return sustain + (1.0 - sustain) * std::exp(-4.6 * into_decay / decay);
  };
  if (time < 0.0) return 0.0;
  if (time <= held) return held_level(time);
  if (release <= 0.0) return 0.0;
  // Release starts from the level reached when the note ends, which avoids a click: attack 0.1 s
  // held for 0.05 s releases from 0.5.
  const double from = held_level(held);
  const double into_release = time - held;
  if (into_release >= release) return 0.0;
  // The exponential alone would stop at about 1 %; the linear factor brings it to exactly 0.
  return from * std::exp(-4.6 * into_release / release) * (1.0 - into_release / release);
}

Envelope ParseEnvelope(const SourceLine& line, const std::string& text) {
  const auto parts = Split(text, ',');
  if (parts.size() != 4) Fail(line, "an envelope is attack,decay,sustain,release");
  Envelope envelope{ParseNumber(line, parts[0]), ParseNumber(line, parts[1]),
                    ParseNumber(line, parts[2]), ParseNumber(line, parts[3])};
  if (envelope.attack < 0.0 || envelope.decay < 0.0 || envelope.release < 0.0 ||
      envelope.sustain < 0.0 || envelope.sustain > 1.0) {
    Fail(line, "envelope times must be 0 or more and the sustain level 0..1");
  }
  return envelope;
}

double Filter::Process(double input, double cutoff, double resonance) {
  // The tangent grows without bound towards half the sample rate, so the cutoff stops at 19845 Hz.
  const double limited = std::clamp(cutoff, 20.0, kSampleRate * 0.45);
  const double g = std::tan(std::numbers::pi * limited / kSampleRate);
  // Damping runs from 2 without resonance to 0.1 at the 0.95 limit, and so never reaches 0.
  const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (kind_) {
    case Kind::LowPass:
      return v2;
    case Kind::HighPass:
      return input - k * v1 - v2;
    case Kind::BandPass:
      return v1;
  }
  return v2;
}

// Twelve semitones double the frequency: note 69 gives 440 Hz, note 81 gives 880 Hz.
double NoteFrequency(double midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69.0) / 12.0); }

}  // namespace assetgen
