#pragma once
// Sound-effect recipes (.sfx) rendered to 16-bit mono WAV. Format: assets-src/README.md.
#include <filesystem>
#include <vector>

#include "assetgen/output.h"
#include "assetgen/source_lines.h"

namespace assetgen {

void GenerateSounds(const std::filesystem::path& source, SourceReader& reader, Output& output);

// Renders one "sound ... end" block (its header line and body) to samples; used by tests too.
std::vector<float> RenderSound(const SourceLine& header, const std::vector<SourceLine>& body);

}  // namespace assetgen
