#pragma once
// Vector sources (.vec) rendered to PNG sprites. Format: assets-src/README.md.
#include <filesystem>

#include "assetgen/output.h"
#include "assetgen/source_lines.h"

namespace assetgen {

void GenerateVectorArt(const std::filesystem::path& source, SourceReader& reader, Output& output);

}  // namespace assetgen
