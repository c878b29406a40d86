#pragma once
// Animation tables (.anim) written as <resource path>.anim.json in the shape of the engine's
// animator controller: default state, boolean parameters, states (frames with their anchors,
// frame duration, looping, events with an optional whole-number argument) and transitions
// (from a state or "*", to a state, when finished and/or when parameters hold). Format:
// assets-src/README.md.
#include <filesystem>

#include "assetgen/output.h"
#include "assetgen/source_lines.h"

namespace assetgen {

// Frames must be pictures made earlier in the same run or already in the output folder.
void GenerateAnimationTables(const std::filesystem::path& source, SourceReader& reader, Output& output);

}  // namespace assetgen
