#pragma once
// One sounding note: oscillators (with optional detuned twin, sub-octave and FM), pitch sweep,
// vibrato, envelope and a filter whose cutoff can sweep and follow its own decay.
#include <cstdint>
#include <optional>
#include <vector>

#include "assetgen/synth.h"

namespace assetgen {

struct VoiceSettings {
  Wave wave = Wave::Sine;
  double duty = 0.5;
  Envelope envelope;
  double volume = 1.0;
  double detune = 0.0;        // semitones of a second oscillator beside the first; 0 = none
  double sub = 0.0;           // level of a sine one octave below
  double fm_ratio = 0.0;      // modulator frequency / note frequency; 0 = no FM
  double fm_index = 0.0;      // modulation depth at the note's start
  double fm_decay = 0.0;      // seconds for the depth to fall away; 0 = constant
  double vibrato_rate = 0.0;  // Hz
  double vibrato_depth = 0.0; // semitones
  double vibrato_delay = 0.0; // seconds before vibrato starts
  std::optional<Filter::Kind> filter;
  double cutoff_from = 1000.0;
  double cutoff_to = 1000.0;  // swept from cutoff_from over the held time
  double cutoff_env = 0.0;    // extra Hz at the note's start, decaying...
  double cutoff_decay = 0.1;  // ...over this many seconds
  double resonance = 0.0;
};

struct NoteOn {
  double start = 0.0;         // seconds
  double held = 0.1;          // seconds the note is held before its release
  double frequency_from = 440.0;
  double frequency_to = 440.0;  // swept over the held time
  bool exponential_sweep = true;
  double velocity = 1.0;
  std::uint32_t seed = 1;
};

// Adds the note into `out` (mono, kSampleRate); samples past the end are dropped.
void RenderVoice(const VoiceSettings& settings, const NoteOn& note, std::vector<float>& out);

// Seconds the note sounds including its release.
double VoiceLength(const VoiceSettings& settings, const NoteOn& note);

}  // namespace assetgen
