#include "platform/sdl/music_stream.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/sdl/device_sound_format.h"

namespace engine {
namespace {

// Frames of the file put into the converter at a time: about a device buffer's worth.
constexpr std::size_t kFeedFrames = 1024;

}  // namespace

std::variant<std::unique_ptr<MusicStream>, std::string> MusicStream::Open(const std::filesystem::path& path,
                                                                          bool loop) {
  std::unique_ptr<MappedFile> file = MappedFile::Open(path);
  if (!file) return std::string("cannot open or map the file");
  const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(file->Data()), file->Size());
  auto layout = ReadWavLayout(bytes);
  if (auto* why = std::get_if<std::string>(&layout)) return std::move(*why);
  const WavLayout& wav = std::get<WavLayout>(layout);
  if (wav.data_size == 0) return std::string("no samples");
  AudioStreamPtr stream(SDL_NewAudioStream(wav.format, static_cast<Uint8>(wav.channels), wav.rate, kDeviceFormat,
                                               static_cast<Uint8>(kDeviceChannels), kDeviceRate));
  if (!stream) return std::string(SDL_GetError());
  std::unique_ptr<MusicStream> music(new MusicStream(std::move(file), wav, std::move(stream), loop));
  // The converter sizes its buffers on the first pieces, here rather than on the audio thread.
  music->Feed();
  music->Feed();
  return music;
}

MusicStream::MusicStream(std::unique_ptr<MappedFile> file, const WavLayout& layout, AudioStreamPtr stream,
                         bool loop)
    : file_(std::move(file)),
      data_(static_cast<const std::uint8_t*>(file_->Data()) + layout.data_offset, layout.data_size),
      layout_(layout),
      stream_(std::move(stream)),
      loop_(loop),
      feed_bytes_(kFeedFrames * static_cast<std::size_t>(layout.block_align)),
      frames_left_(DeviceFrames(layout.data_size / static_cast<std::size_t>(layout.block_align), layout.rate)) {
  if (layout_.packed_24) widened_.resize(feed_bytes_ / 3);
  tail_ = ResamplerTail(layout_.packed_24 ? AUDIO_S32LSB : layout_.format, layout_.channels, layout_.rate);
  tail_piece_bytes_ = layout_.packed_24 ? widened_.size() * sizeof(std::int32_t) : feed_bytes_;
}

void MusicStream::Feed() {
  if (flushed_) return;
  if (next_ == data_.size()) {
    if (!loop_) {
      // The silent tail goes in pieces no larger than the tune's, so the converter's buffers,
      // sized when the stream opened, need not grow on the audio thread.
      const std::size_t piece = std::min(tail_piece_bytes_, tail_.size() - tail_next_);
      if (piece > 0) {
        SDL_AudioStreamPut(stream_.get(), tail_.data() + tail_next_, static_cast<int>(piece));
        tail_next_ += piece;
        return;
      }
      SDL_AudioStreamFlush(stream_.get());
      flushed_ = true;
      return;
    }
    next_ = 0;  // the same converter goes on, so the wrap leaves no gap
  }
  const std::size_t size = std::min(feed_bytes_, data_.size() - next_);
  const std::uint8_t* piece = data_.data() + next_;
  int put = 0;
  if (layout_.packed_24) {
    const std::size_t samples = size / 3;
    for (std::size_t i = 0; i < samples; ++i) {
      const std::uint8_t* s = piece + 3 * i;
      widened_[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(s[0]) << 8 |
                                              static_cast<std::uint32_t>(s[1]) << 16 |
                                              static_cast<std::uint32_t>(s[2]) << 24);
    }
    put = SDL_AudioStreamPut(stream_.get(), widened_.data(), static_cast<int>(samples * sizeof(std::int32_t)));
  } else {
    put = SDL_AudioStreamPut(stream_.get(), piece, static_cast<int>(size));
  }
  next_ += size;
  if (put != 0) {
    // A converter that refuses samples would be asked again for ever: end the tune instead.
    SDL_AudioStreamClear(stream_.get());
    flushed_ = true;
  }
}

int MusicStream::Read(float* out, int frames) {
  int done = 0;
  if (!loop_) frames = static_cast<int>(std::min(static_cast<std::size_t>(frames), frames_left_));
  while (done < frames && !finished_) {
    const int wanted = (frames - done) * kDeviceFrameBytes;
    const int held = SDL_AudioStreamAvailable(stream_.get());
    if (held < wanted && !flushed_) {
      Feed();
      continue;
    }
    const int take = std::min(held, wanted) / kDeviceFrameBytes * kDeviceFrameBytes;
    const int got = take > 0 ? SDL_AudioStreamGet(stream_.get(), out + done * kDeviceChannels, take) : 0;
    if (got <= 0) {
      finished_ = flushed_;
      if (!finished_) Feed();
      continue;
    }
    done += got / kDeviceFrameBytes;
  }
  if (!loop_) {
    frames_left_ -= static_cast<std::size_t>(done);
    finished_ = finished_ || frames_left_ == 0;
  }
  return done;
}

}  // namespace engine
