#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing_audio {

// How a test wave file stores its samples.
struct WaveFormat {
  std::uint16_t tag = 1;  // 1 PCM, 3 IEEE float, anything else as written
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  bool extensible = false;  // written as WAVE_FORMAT_EXTENSIBLE with `tag` as its sub-format
};

inline void PutU16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xffu));
  out.push_back(static_cast<char>((v >> 8) & 0xffu));
}

inline void PutU32(std::string& out, std::uint32_t v) {
  PutU16(out, v & 0xffffu);
  PutU16(out, v >> 16);
}

// One sample in [-1, 1] as the format stores it.
inline void PutSample(std::string& out, const WaveFormat& format, float value) {
  if (format.tag == 3) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(out, bits);
    return;
  }
  const double scaled = static_cast<double>(value) * std::ldexp(1.0, format.bits - 1);
  const double top = std::ldexp(1.0, format.bits - 1) - 1.0;
  const auto level = static_cast<std::int64_t>(std::fmin(std::fmax(scaled, -top - 1.0), top));
  if (format.bits == 8) {
    out.push_back(static_cast<char>(level + 128));
    return;
  }
  const auto word = static_cast<std::uint64_t>(level);
  for (int i = 0; i < format.bits / 8; ++i) out.push_back(static_cast<char>((word >> (8 * i)) & 0xffu));
}

// The bytes of a wave file of interleaved samples.
inline std::string WaveBytes(const WaveFormat& format, const std::vector<float>& samples) {
  std::string data;
  for (float s : samples) PutSample(data, format, s);
  std::string fmt;
  PutU16(fmt, format.extensible ? 0xFFFEu : format.tag);
  PutU16(fmt, format.channels);
  PutU32(fmt, format.rate);
  const auto align = static_cast<std::uint32_t>(format.channels * format.bits / 8);
  PutU32(fmt, format.rate * align);
  PutU16(fmt, align);
  PutU16(fmt, format.bits);
  if (format.extensible) {
    PutU16(fmt, 22);
    PutU16(fmt, format.bits);
    PutU32(fmt, format.channels == 2 ? 3u : 4u);
    PutU16(fmt, format.tag);
    fmt.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string file = "RIFF";
  PutU32(file, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
  file += "WAVEfmt ";
  PutU32(file, static_cast<std::uint32_t>(fmt.size()));
  file += fmt;
  file += "data";
  PutU32(file, static_cast<std::uint32_t>(data.size()));
  file += data;
  return file;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Interleaved samples of a sine of the given amplitude, the same on every channel.
inline std::vector<float> Sine(const WaveFormat& format, float seconds, float hertz, float amplitude) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(format.rate));
  std::vector<float> samples;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / format.rate;
    const auto value = static_cast<float>(static_cast<double>(amplitude) * std::sin(6.283185307179586 * static_cast<double>(hertz) * t));
    for (int c = 0; c < format.channels; ++c) samples.push_back(value);
  }
  return samples;
}

// Writes a mono 16-bit 22050 Hz wave file of a quiet tone, long enough to still be playing
// while a test looks at the mixer.
inline void WriteTone(const std::filesystem::path& path, float seconds, float hertz) {
  const WaveFormat format;
  WriteBytes(path, WaveBytes(format, Sine(format, seconds, hertz, 3000.0f / 32768.0f)));
}

}  // namespace engine::testing_audio
