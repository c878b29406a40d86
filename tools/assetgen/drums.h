#pragma once
// Synthesized drum hits: each kind is a few voices (a pitched body, noise) rendered together.
#include <string>
#include <vector>

#include "assetgen/source_lines.h"
#include "assetgen/voice.h"

namespace assetgen {

enum class DrumKind { Kick, Snare, Hat, OpenHat, Clap, Tom, Shaker, Rim };

DrumKind ParseDrumKind(const SourceLine& line, const std::string& text);

struct DrumTuning {
  double pitch = 1.0;  // multiplies the drum's frequencies
  double decay = 1.0;  // multiplies its decay times
};

// Adds one hit starting at `start` seconds into `out`.
void RenderDrum(DrumKind kind, const DrumTuning& tuning, double start, double velocity,
                std::uint32_t seed, std::vector<float>& out);

}  // namespace assetgen
