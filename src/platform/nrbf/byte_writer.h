#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Little-endian output with the same string form the reader expects.
class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void U64(std::uint64_t v);
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Raw(std::string_view bytes);
  void LengthPrefixedString(std::string_view utf8);

  std::size_t size() const { return bytes_.size(); }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::nrbf
