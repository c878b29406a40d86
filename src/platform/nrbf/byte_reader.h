#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/nrbf/result.h"

namespace engine::nrbf {

// Little-endian reads that never step past the end; each failure names the offset.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  Result<std::uint8_t> U8();
  Result<std::uint16_t> U16();
  Result<std::uint32_t> U32();
  Result<std::uint64_t> U64();
  Result<std::int32_t> I32();
  Result<std::span<const std::uint8_t>> Bytes(std::size_t n);
  std::span<const std::uint8_t> Rest() const { return bytes_.subspan(pos_); }
  void Skip(std::size_t n) { pos_ += n; }

  // A length-prefixed UTF-8 string: 7-bit length groups (at most five bytes, at most 2^31-1),
  // then that many bytes, which must be valid UTF-8.
  Result<std::string> LengthPrefixedString();

  Error Fail(std::string reason) const { return Error{std::move(reason), pos_}; }
  Error FailAt(std::size_t offset, std::string reason) const { return Error{std::move(reason), offset}; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace engine::nrbf
