#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/nrbf/result.h"

namespace engine::nrbf {

// Little-endian reads that never step past the end; each failure names the offset. The small
// reads are inline: a stream is mostly four-byte numbers.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  Result<std::uint8_t> U8() {
    if (remaining() < 1) return EndsEarly();
    return bytes_[pos_++];
  }
  Result<std::uint16_t> U16() {
    if (remaining() < 2) return EndsEarly();
    return static_cast<std::uint16_t>(Take(2));
  }
  Result<std::uint32_t> U32() {
    if (remaining() < 4) return EndsEarly();
    return static_cast<std::uint32_t>(Take(4));
  }
  Result<std::uint64_t> U64() {
    if (remaining() < 8) return EndsEarly();
    return Take(8);
  }
  Result<std::int32_t> I32() {
    if (remaining() < 4) return EndsEarly();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Take(4)));
  }
  // A little-endian number of sizeof(Unsigned) bytes; false, reading nothing, when fewer are
  // left. For hot loops that report the end themselves.
  template <class Unsigned>
  bool Read(Unsigned& out) {
    if (remaining() < sizeof(Unsigned)) return false;
    out = static_cast<Unsigned>(Take(sizeof(Unsigned)));
    return true;
  }
  Result<std::span<const std::uint8_t>> Bytes(std::size_t n);
  std::span<const std::uint8_t> Rest() const { return bytes_.subspan(pos_); }
  void Skip(std::size_t n) { pos_ += n; }

  // A length-prefixed UTF-8 string: 7-bit length groups (at most five bytes, at most 2^31-1),
  // then that many bytes, which must be valid UTF-8.
  Result<std::string> LengthPrefixedString();

  Error Fail(std::string reason) const { return Error{std::move(reason), pos_}; }
  Error FailAt(std::size_t offset, std::string reason) const { return Error{std::move(reason), offset}; }

 private:
  Error EndsEarly() const;
  // The next n (at most 8) bytes as a little-endian number; they must be there.
  std::uint64_t Take(std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = n; i-- > 0;) v = (v << 8) | bytes_[pos_ + i];
    pos_ += n;
    return v;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace engine::nrbf
