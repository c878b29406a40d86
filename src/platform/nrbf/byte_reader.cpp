#include "platform/nrbf/byte_reader.h"

#include "platform/nrbf/utf8.h"

namespace engine::nrbf {

Result<std::span<const std::uint8_t>> ByteReader::Bytes(std::size_t n) {
  if (n > remaining()) return Fail("stream ends early");
  auto s = bytes_.subspan(pos_, n);
  pos_ += n;
  return s;
}

Result<std::uint8_t> ByteReader::U8() {
  if (remaining() < 1) return Fail("stream ends early");
  return bytes_[pos_++];
}

Result<std::uint16_t> ByteReader::U16() {
  NRBF_ASSIGN(auto b, Bytes(2));
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

Result<std::uint32_t> ByteReader::U32() {
  NRBF_ASSIGN(auto b, Bytes(4));
  return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
}

Result<std::uint64_t> ByteReader::U64() {
  NRBF_ASSIGN(auto b, Bytes(8));
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[static_cast<std::size_t>(i)];
  return v;
}

Result<std::int32_t> ByteReader::I32() {
  NRBF_ASSIGN(std::uint32_t v, U32());
  return static_cast<std::int32_t>(v);
}

Result<std::string> ByteReader::LengthPrefixedString() {
  const std::size_t start = pos_;
  std::uint32_t length = 0;
  for (int group = 0;; ++group) {
    NRBF_ASSIGN(std::uint8_t b, U8());
    if (group == 4) {
      if (b > 0x07) return FailAt(start, "string length prefix is too large");
      length |= std::uint32_t{b} << 28;
      break;
    }
    length |= std::uint32_t{b & 0x7Fu} << (7 * group);
    if ((b & 0x80) == 0) break;
  }
  if (length > remaining()) return FailAt(start, "string of " + std::to_string(length) + " bytes is longer than the bytes left");
  auto bytes = bytes_.subspan(pos_, length);
  if (auto bad = utf8::FindInvalid(bytes)) return FailAt(pos_ + *bad, "bad UTF-8 in a string");
  pos_ += length;
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace engine::nrbf
