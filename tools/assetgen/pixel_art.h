#pragma once
// Pixel-art sources (.pix): palettes that name colours by one character, grids of those
// characters, and sprites that paint grids with a palette. Format: assets-src/README.md.
#include <filesystem>

#include "assetgen/output.h"
#include "assetgen/source_lines.h"

namespace assetgen {

void GeneratePixelArt(const std::filesystem::path& source, SourceReader& reader, Output& output);

}  // namespace assetgen
