/*
 * Holds ByteReader's variable-length reads, which compare the requested length with the bytes left
 * before taking a span, so pos_ stays within the buffer.
 */
#include "platform/nrbf/byte_reader.h"

#include "platform/nrbf/utf8.h"

namespace engine::nrbf {

Error ByteReader::EndsEarly() const { return Fail("stream ends early"); }

Result<std::span<const std::uint8_t>> ByteReader::Bytes(std::size_t n) {
  if (n > remaining()) return EndsEarly();
  auto s = bytes_.subspan(pos_, n);
  pos_ += n;
  return s;
}

Result<std::string> ByteReader::LengthPrefixedString() {
  const std::size_t start = pos_;
  std::uint32_t length = 0;
  // Each byte adds seven bits, lowest first: AC 02 gives 0x2C + (2 << 7) = 300. The fifth byte may
  // add only bits 28 to 30, so a value above 0x07, which includes a set continuation bit, is
  // refused.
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
