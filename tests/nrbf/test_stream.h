/*
 * Builds a stream byte by byte, with each call appending to the public bytes vector and returning
 * the stream for chaining. Nothing is validated, so broken input can be made as well.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::nrbf::testing {

// Hand-made streams for the cases no real writer produces.
class TestStream {
 public:
  TestStream& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  TestStream& Bytes(std::initializer_list<std::uint8_t> v) {
    bytes.insert(bytes.end(), v);
    return *this;
  }
  TestStream& I32(std::int32_t v) {
    // Lowest byte first; the unsigned cast keeps the shift free of sign bits.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  TestStream& Str(const std::string& s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // Seven bits per byte, low bits first, the high bit meaning more follow: 300 becomes AC 02.
    while (n >= 0x80) {
      bytes.push_back(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // SerializedStreamHeader naming the root.
  TestStream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  TestStream& End() { return U8(11); }

  std::vector<std::uint8_t> bytes;
};

}  // namespace engine::nrbf::testing
