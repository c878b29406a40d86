#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/sdl/device_sound_format.h"
#include "platform/sdl/mapped_file.h"
#include "platform/sdl/wav_layout.h"

namespace engine {

// One tune played from its mapped wave file: the samples are converted a little at a time as
// the device asks for them, so a long tune never sits decoded in memory. Everything Read needs
// is set up when the stream opens, so reading never allocates.
class MusicStream {
 public:
  // The stream, or why the file cannot be played.
  static std::variant<std::unique_ptr<MusicStream>, std::string> Open(const std::filesystem::path& path, bool loop);
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Writes up to `frames` device frames; fewer once a tune that does not loop has played out.
  int Read(float* out, int frames);
  bool Finished() const { return finished_; }

 private:
  MusicStream(std::unique_ptr<MappedFile> file, const WavLayout& layout, AudioStreamPtr stream, bool loop);
  // Puts the next piece of the file into the converter, going back to the start when looping.
  void Feed();

  std::unique_ptr<MappedFile> file_;
  std::span<const std::uint8_t> data_;
  WavLayout layout_;
  AudioStreamPtr stream_;
  bool loop_;
  std::size_t next_ = 0;
  std::size_t feed_bytes_;
  bool flushed_ = false;
  bool finished_ = false;
  std::vector<std::int32_t> widened_;  // 24-bit samples as 32-bit
  std::vector<std::uint8_t> tail_;
  std::size_t tail_next_ = 0;
  std::size_t tail_piece_bytes_ = 0;
  std::size_t frames_left_;  // of a tune that plays once
};

}  // namespace engine
