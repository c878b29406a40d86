#pragma once
// Note names such as C4, F#3, Bb5 as MIDI note numbers (C4 = 60, A4 = 69 = 440 Hz).
#include <optional>
#include <string>

namespace assetgen {

std::optional<int> ParseNoteName(const std::string& text);

}  // namespace assetgen
