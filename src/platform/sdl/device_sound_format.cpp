/*
 * Converts whole clips through a temporary SDL audio stream: the samples go in, then silence, then
 * a flush, and the result is cut to the length DeviceFrames computes.
 */
#include "platform/sdl/device_sound_format.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::size_t DeviceFrames(std::size_t frames, int rate) {
  const auto from = static_cast<std::uint64_t>(rate);
  // Adding from - 1 makes the division round up: 100 frames at 48000 Hz give 91.875, so 92. The
  // rate must not be zero.
  return static_cast<std::size_t>((static_cast<std::uint64_t>(frames) * kDeviceRate + from - 1) / from);
}

std::vector<std::uint8_t> ResamplerTail(SDL_AudioFormat format, int channels, int rate) {
  // Higher rates get a longer tail: 1024 frames at 22050 Hz, 2048 at 44100 and 3072 at 96000.
  const int frames = 1024 * (1 + rate / kDeviceRate);
  const auto bytes = static_cast<std::size_t>(frames * channels * SDL_AUDIO_BITSIZE(format) / 8);
  // Unsigned 8-bit samples are centred on 0x80, so zero bytes there would be a full negative
  // swing, not silence.
  return std::vector<std::uint8_t>(bytes, format == AUDIO_U8 ? 0x80 : 0x00);
}

std::optional<std::vector<float>> ConvertToDeviceFormat(SDL_AudioFormat format, int channels, int rate,
                                                        std::span<const std::uint8_t> samples) {
  AudioStreamPtr stream(SDL_NewAudioStream(
      format, static_cast<Uint8>(channels), rate, kDeviceFormat, static_cast<Uint8>(kDeviceChannels), kDeviceRate));
  if (!stream) return std::nullopt;
  if (!samples.empty() && SDL_AudioStreamPut(stream.get(), samples.data(), static_cast<int>(samples.size())) != 0) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t> tail = ResamplerTail(format, channels, rate);
  if (SDL_AudioStreamPut(stream.get(), tail.data(), static_cast<int>(tail.size())) != 0) return std::nullopt;
  if (SDL_AudioStreamFlush(stream.get()) != 0) return std::nullopt;
  const int bytes = SDL_AudioStreamAvailable(stream.get());
  std::vector<float> frames(static_cast<std::size_t>(bytes / kDeviceFrameBytes * kDeviceChannels));
  const int got = SDL_AudioStreamGet(stream.get(), frames.data(), static_cast<int>(frames.size() * sizeof(float)));
  if (got < 0) return std::nullopt;
  const std::size_t in_frames = samples.size() / static_cast<std::size_t>(channels * SDL_AUDIO_BITSIZE(format) / 8);
  // Drops what the tail added: 1000 input frames at 22050 Hz keep at most 2000 device frames, or
  // 4000 floats.
  frames.resize(std::min(static_cast<std::size_t>(got) / sizeof(float),
                         DeviceFrames(in_frames, rate) * kDeviceChannels));
  return frames;
}

}  // namespace engine
