#pragma once
// 16-bit PCM WAV files; samples are interleaved floats in [-1, 1] (beyond is clipped).
#include <filesystem>
#include <vector>

namespace assetgen {

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
              int sample_rate);

struct WavData {
  int channels = 0;
  int sample_rate = 0;
  std::vector<float> samples;
};
// Reads what WriteWav writes (for checks); throws std::runtime_error on anything else.
WavData ReadWav(const std::filesystem::path& path);

}  // namespace assetgen
