#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace engine {

// Where the samples of a wave file lie and how they are stored, read from its header without
// decoding anything. 24-bit samples have no SDL format: they are widened to 32 bits as they are
// fed (`packed_24` says so).
struct WavLayout {
  SDL_AudioFormat format = 0;
  int channels = 0;
  int rate = 0;
  int block_align = 0;  // bytes of one frame in the file
  bool packed_24 = false;
  std::size_t data_offset = 0;
  std::size_t data_size = 0;  // whole frames only, cut to what the file holds
};

// The layout, or why the file cannot be read: RIFF/WAVE with a "fmt " chunk of PCM 8/16/24/32-bit
// or IEEE float 32 (plain or WAVE_FORMAT_EXTENSIBLE) and a "data" chunk.
std::variant<WavLayout, std::string> ReadWavLayout(std::span<const std::uint8_t> file);

}  // namespace engine
