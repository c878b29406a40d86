/*
 * Finds the samples inside a WAV file held in memory and works out how to read them, without
 * copying any. ReadWavLayout walks the chunks in file order, hands the format chunk to ReadFormat
 * and stops at the first data chunk, which must come after a format chunk. Other chunks are
 * skipped. Failure comes back as a string with the reason in place of a layout.
 */
#include "platform/sdl/wav_layout.h"

#include <algorithm>
#include <array>
#include <optional>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The fixed tail of the sub-format GUID of every standard extensible format; its first two
// bytes are the plain format tag.
constexpr std::array<std::uint8_t, 14> kGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr int kMaxChannels = 8;

// Little-endian whatever the host's byte order. There is no bounds check: the caller makes sure
// that at + 1 is inside, and U32 needs at + 3.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(U16(bytes, at)) | (static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16);
}

// The array holds four characters and a terminating null, which is left out of the comparison.
bool Tag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
  return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

std::optional<SDL_AudioFormat> SampleFormat(std::uint16_t tag, int bits) {
  if (tag == kFormatFloat) return bits == 32 ? std::optional<SDL_AudioFormat>(AUDIO_F32LSB) : std::nullopt;
  if (tag != kFormatPcm) return std::nullopt;
  switch (bits) {
    case 8: return AUDIO_U8;
    case 16: return AUDIO_S16LSB;
    // Both widths give the 32-bit format; packed_24 in the layout tells them apart.
    case 24:
    case 32: return AUDIO_S32LSB;
    default: return std::nullopt;
  }
}

// Reads the "fmt " chunk body into the layout; an empty string when it is one we play.
std::string ReadFormat(std::span<const std::uint8_t> fmt, WavLayout& layout) {
  if (fmt.size() < 16) return "format chunk too short";
  std::uint16_t tag = U16(fmt, 0);
  const int channels = U16(fmt, 2);
  const std::uint32_t rate = U32(fmt, 4);
  const int bits = U16(fmt, 14);
  if (tag == kFormatExtensible) {
    // The real tag sits at byte 24 and the GUID tail fills bytes 26 to 39, hence 40 bytes.
    if (fmt.size() < 40 || U16(fmt, 16) < 22) return "extensible format chunk too short";
    if (!std::equal(kGuidTail.begin(), kGuidTail.end(), fmt.begin() + 26)) return "unknown sub-format";
    tag = U16(fmt, 24);
  }
  const std::optional<SDL_AudioFormat> format = SampleFormat(tag, bits);
  if (!format) return "unsupported sample format " + std::to_string(tag) + "/" + std::to_string(bits) + " bit";
  if (channels < 1 || channels > kMaxChannels) return "unsupported channel count " + std::to_string(channels);
  if (rate == 0 || rate > 384000) return "unsupported rate " + std::to_string(rate);
  layout.format = *format;
  layout.channels = channels;
  layout.rate = static_cast<int>(rate);
  // Whole and at least 1, as bits is 8, 16, 24 or 32 here and channels is not zero: 24-bit stereo
  // gives 2 * 24 / 8 = 6. ReadWavLayout divides by it.
  layout.block_align = channels * bits / 8;
  layout.packed_24 = bits == 24;
  return {};
}

}  // namespace

std::variant<WavLayout, std::string> ReadWavLayout(std::span<const std::uint8_t> file) {
  if (file.size() < 12 || !Tag(file, 0, "RIFF") || !Tag(file, 8, "WAVE")) return std::string("not a RIFF/WAVE file");
  WavLayout layout;
  bool have_format = false;
  std::size_t at = 12;
  // The position never exceeds the file size here, so the unsigned subtraction cannot wrap.
  while (file.size() - at >= 8) {
    const std::size_t size = U32(file, at + 4);
    const std::size_t body = at + 8;
    // A chunk may claim more bytes than the file has; only those present are used.
    const std::size_t held = std::min(size, file.size() - body);
    if (Tag(file, at, "fmt ")) {
      std::string why = ReadFormat(file.subspan(body, held), layout);
      if (!why.empty()) return why;
      have_format = true;
    } else if (Tag(file, at, "data")) {
      if (!have_format) return std::string("data before the format chunk");
      layout.data_offset = body;
      // Drops a partial last frame: 1003 bytes at a block of 4 become 1000.
      layout.data_size = held - held % static_cast<std::size_t>(layout.block_align);
      return layout;
    }
    if (held < size) break;
    // A 5-byte body at 20 puts the next chunk at 20 + 5 + 1 = 26.
    at = body + size + (size & 1u);  // chunks are padded to an even length
    // An odd last chunk without its pad byte lands one past the end.
    if (at > file.size()) break;
  }
  return std::string(have_format ? "no data chunk" : "no format chunk");
}

}  // namespace engine
