/*
 * Appends text and grows the buffer, where size_ marks the end of the written bytes.
 */
#include "platform/nrbf/byte_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine::nrbf {

// A first one-byte write gives 256 bytes; 1000 more on top of a full 256 give 1256, since doubling
// to 512 would not hold them.
void ByteWriter::Expand(std::size_t n) { bytes_.resize(std::max(bytes_.size() * 2, size_ + std::max<std::size_t>(n, 256))); }

void ByteWriter::Raw(std::string_view bytes) {
  if (bytes.empty()) return;
  std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
}

void ByteWriter::LengthPrefixedString(std::string_view utf8) {
  auto length = static_cast<std::uint32_t>(utf8.size());
  while (length >= 0x80) {
    U8(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  U8(static_cast<std::uint8_t>(length));
  Raw(utf8);
}

std::vector<std::uint8_t> ByteWriter::Take() {
  bytes_.resize(size_);
  size_ = 0;
  return std::move(bytes_);
}

}  // namespace engine::nrbf
