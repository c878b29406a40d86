#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::nrbf::testing {

// The shared test streams: one Base64 line each, under nrbf-vectors/valid and /malformed.
std::vector<std::string> VectorNames(const std::string& folder);
std::string VectorText(const std::string& folder, const std::string& name);
std::vector<std::uint8_t> VectorBytes(const std::string& folder, const std::string& name);

}  // namespace engine::nrbf::testing
