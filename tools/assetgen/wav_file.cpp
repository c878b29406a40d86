/*
 * Converts between interleaved float samples and a 16-bit PCM WAV file with a fixed 44-byte
 * header. The writer knows the sample count from the start, so it sends the header and then the
 * samples in one pass, without seeking back to fill in sizes. The reader loads the whole file and
 * takes each field from its fixed offset in that same layout, so a file with another chunk ahead
 * of the data is refused.
 */
#include "assetgen/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

void Put16(std::ofstream& out, std::uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
  out.write(bytes, 2);
}

void Put32(std::ofstream& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    const char byte = static_cast<char>((value >> shift) & 0xffu);
    out.write(&byte, 1);
  }
}

// Works from the last byte down, so the first byte in the file ends up lowest: 44 AC gives 0xAC44,
// or 44100. The uint8_t cast keeps bytes from 0x80 up from spreading their sign into the higher
// bits.
std::uint32_t Get(const std::string& bytes, std::size_t at, int count) {
  if (at + static_cast<std::size_t>(count) > bytes.size()) throw std::runtime_error("short file");
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
              int sample_rate) {
  std::ofstream out(path, std::ios::binary);
  // The vector already counts the samples of every channel, so the channel count is not multiplied
  // in again.
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto block = static_cast<std::uint16_t>(channels * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte start: 44 - 8 = 36 header bytes, plus the samples.
  Put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(sample_rate));
  Put32(out, static_cast<std::uint32_t>(sample_rate) * block);
  Put16(out, block);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, data_bytes);
  for (const float sample : samples) {
    const double clipped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    // Clamping comes first because 1.5 would scale to 49151, beyond 16 bits.
    const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0));
    Put16(out, static_cast<std::uint16_t>(value));
  }
  // A stream's failure state sticks, so this check also covers a failed open.
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

WavData ReadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  in.seekg(0, std::ios::end);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
      Get(bytes, 20, 2) != 1 || Get(bytes, 34, 2) != 16 || bytes.compare(36, 4, "data") != 0) {
    throw std::runtime_error(path.string() + ": not a 16-bit PCM WAV file");
  }
  WavData data;
  data.channels = static_cast<int>(Get(bytes, 22, 2));
  data.sample_rate = static_cast<int>(Get(bytes, 24, 4));
  const std::uint32_t size = Get(bytes, 40, 4);
  if (44 + static_cast<std::size_t>(size) > bytes.size()) throw std::runtime_error("short data");
  data.samples.reserve(size / 2);
  for (std::size_t at = 44; at + 1 < 44 + static_cast<std::size_t>(size); at += 2) {
    // Narrowing to 16 bits before the signed cast brings back the sign: 0x8001 becomes -32767,
    // then -1.0.
    const auto raw = static_cast<std::int16_t>(static_cast<std::uint16_t>(Get(bytes, at, 2)));
    data.samples.push_back(static_cast<float>(raw) / 32767.0f);
  }
  return data;
}

}  // namespace assetgen
