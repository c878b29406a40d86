#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "persistence/record_format.h"

namespace dotori {

// The whole file; refused when it is larger than any stream the record reader takes.
SaveResult<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// Writes a file whole or not at all: a crash in the middle leaves no half-written save.
engine::nrbf::Status WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace dotori
