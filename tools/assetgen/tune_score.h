#pragma once
// A tune (.tune) read into instruments and timed note events. Format: assets-src/README.md.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "assetgen/drums.h"
#include "assetgen/source_lines.h"
#include "assetgen/voice.h"

namespace assetgen {

struct Instrument {
  std::string name;
  std::optional<DrumKind> drum;  // a drum of the kit, or else a pitched instrument
  DrumTuning tuning;
  VoiceSettings voice;
  int octave = 0;
  double gate = 0.9;           // share of a note's steps it is held
  double pan = 0.0;            // -1 left .. 1 right
  double send = 0.0;           // share sent to the room
  double echo_steps = 0.0;     // echo delay in steps; 0 = none
  double echo_feedback = 0.0;
  double echo_mix = 0.0;
};

struct ScoreEvent {
  std::size_t instrument = 0;
  int step = 0;
  int length = 1;              // steps
  int key = 0;                 // MIDI note; unused for drums
  double velocity = 0.8;
};

struct TuneScore {
  SourceLine header;
  std::string resource;
  double tempo = 120.0;        // beats per minute
  int steps_per_beat = 4;
  double swing = 0.0;          // share of a step by which every second step is late
  double loudness_db = -16.0;  // RMS target
  double ceiling_db = -1.0;
  double reverb_mix = 0.0;
  double room = 0.5;
  int total_steps = 0;
  std::vector<Instrument> instruments;
  std::vector<ScoreEvent> events;

  double StepSeconds() const { return 60.0 / tempo / steps_per_beat; }
};

// One file holds one tune.
TuneScore ReadTune(const std::filesystem::path& source, SourceReader& reader);
TuneScore ParseTune(const std::vector<SourceLine>& lines);

}  // namespace assetgen
