#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// The one format the mixer works in; SDL converts it to whatever the hardware wants.
inline constexpr int kDeviceRate = 44100;
inline constexpr int kDeviceChannels = 2;
inline constexpr SDL_AudioFormat kDeviceFormat = AUDIO_F32SYS;
inline constexpr int kDeviceFrameBytes = kDeviceChannels * static_cast<int>(sizeof(float));
inline constexpr int kDeviceBufferFrames = 1024;  // about 23 ms: a button click still feels immediate

struct AudioStreamFree {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using AudioStreamPtr = std::unique_ptr<SDL_AudioStream, AudioStreamFree>;

// How many device frames `frames` frames at `rate` last, rounded up.
std::size_t DeviceFrames(std::size_t frames, int rate);

// Silence to put after the last samples before flushing a converter. SDL's resampler holds back
// the end of what it was given (about 512 frames) and a flush does not push it out, so without
// this a resampled sound loses its last 23 ms and a shorter one vanishes; what comes out is
// then cut to DeviceFrames.
std::vector<std::uint8_t> ResamplerTail(SDL_AudioFormat format, int channels, int rate);

// Samples in any SDL format, rate and channel count, converted whole to interleaved device
// frames; nullopt (with SDL_GetError set) when SDL cannot convert them.
std::optional<std::vector<float>> ConvertToDeviceFormat(SDL_AudioFormat format, int channels, int rate,
                                                        std::span<const std::uint8_t> samples);

}  // namespace engine
