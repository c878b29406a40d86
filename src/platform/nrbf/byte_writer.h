#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Little-endian output with the same string form the reader expects. The bytes are written
// into a buffer that grows by doubling and is cut to the written length by Take.
class ByteWriter {
 public:
  void Reserve(std::size_t n) {
    if (n > bytes_.size()) bytes_.resize(n);
  }
  void U8(std::uint8_t v) { *Grow(1) = v; }
  void U16(std::uint16_t v) { Put(v, 2); }
  void U32(std::uint32_t v) { Put(v, 4); }
  void U64(std::uint64_t v) { Put(v, 8); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Raw(std::string_view bytes);
  void LengthPrefixedString(std::string_view utf8);

  std::size_t size() const { return size_; }
  std::vector<std::uint8_t> Take();

 private:
  // Room for n more bytes at the end; the returned pointer is valid until the next write.
  std::uint8_t* Grow(std::size_t n) {
    if (bytes_.size() - size_ < n) Expand(n);
    std::uint8_t* p = bytes_.data() + size_;
    size_ += n;
    return p;
  }
  void Expand(std::size_t n);
  void Put(std::uint64_t v, int count) {
    std::uint8_t* p = Grow(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  std::vector<std::uint8_t> bytes_;  // written bytes, then spare room
  std::size_t size_ = 0;
};

}  // namespace engine::nrbf
