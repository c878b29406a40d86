#pragma once
// Renders a tune to interleaved stereo that loops without a seam: the song is played twice and
// the second pass kept, so the tails of the last notes already sound at its start.
#include <filesystem>
#include <vector>

#include "assetgen/output.h"
#include "assetgen/source_lines.h"
#include "assetgen/tune_score.h"

namespace assetgen {

// Each instrument's RMS level before mastering, for balancing a mix by measurement.
using TrackLevels = std::vector<std::pair<std::string, double>>;

std::vector<float> RenderTune(const TuneScore& score, TrackLevels* levels = nullptr);
// Samples (per channel) in one pass of the song.
std::size_t LoopFrames(const TuneScore& score);

void GenerateTune(const std::filesystem::path& source, SourceReader& reader, Output& output);

}  // namespace assetgen
