#include "platform/nrbf/base64.h"

#include <array>
#include <cstring>

namespace engine::nrbf {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& t : table) t = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}

constexpr auto kDecode = MakeDecodeTable();

// Every 12 bits as their two characters: a group of three bytes takes two lookups.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
  std::array<std::array<char, 2>, 4096> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
  return table;
}

constexpr auto kPairs = MakePairTable();

// The value of a character already moved to its place in a group of four; a character outside
// the alphabet sets the top byte, which no valid group touches.
constexpr std::uint32_t kNotInAlphabet = 0xFF000000u;

constexpr std::array<std::uint32_t, 256> MakePlacedTable(int shift) {
  std::array<std::uint32_t, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    table[c] = kDecode[c] < 0 ? kNotInAlphabet : static_cast<std::uint32_t>(kDecode[c]) << shift;
  }
  return table;
}

constexpr std::array<std::array<std::uint32_t, 256>, 4> kPlaced = {MakePlacedTable(18), MakePlacedTable(12),
                                                                   MakePlacedTable(6), MakePlacedTable(0)};

std::string DescribeChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7F) return std::string("'") + c + "'";
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

// Finds the first fault of a text the fast decoder gave up on, in the order the faults are
// reported: a character outside the alphabet, then a length that is not a multiple of 4.
Error DescribeFault(std::string_view text, std::size_t body) {
  for (std::size_t i = 0; i < body; ++i) {
    if (kDecode[static_cast<unsigned char>(text[i])] < 0) {
      if (text[i] == '=') return Fail("padding '=' before the end of the Base64 text", i);
      return Fail(DescribeChar(text[i]) + " is not a Base64 character", i);
    }
  }
  return Fail("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4 (missing or extra padding)", text.size());
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* p = out.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, p += 4) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    std::memcpy(p, kPairs[n >> 12].data(), 2);
    std::memcpy(p + 2, kPairs[n & 0xFFF].data(), 2);
  }
  // The "=" already stand where the last group is short.
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0u);
    p[0] = kAlphabet[(n >> 18) & 63];
    p[1] = kAlphabet[(n >> 12) & 63];
    if (rest == 2) p[2] = kAlphabet[(n >> 6) & 63];
  }
  return out;
}

Result<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  // Position of every fault is reported in characters of the text.
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
  const std::size_t body = text.size() - padding;
  if (text.size() % 4 != 0) return DescribeFault(text, body);

  // With the length a multiple of 4, the body is whole groups and then 0, 2 or 3 characters.
  const std::size_t tail = body % 4;
  std::vector<std::uint8_t> out(body / 4 * 3 + (tail == 0 ? 0 : tail - 1));
  // Read through a local pointer: the bytes written could otherwise be taken to change the text.
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  std::uint8_t* p = out.data();
  std::uint32_t seen = 0;
  std::size_t i = 0;
  for (; i + 4 <= body; i += 4, p += 3) {
    const std::uint32_t n = kPlaced[0][in[i]] | kPlaced[1][in[i + 1]] | kPlaced[2][in[i + 2]] | kPlaced[3][in[i + 3]];
    seen |= n;
    p[0] = static_cast<std::uint8_t>(n >> 16);
    p[1] = static_cast<std::uint8_t>(n >> 8);
    p[2] = static_cast<std::uint8_t>(n);
  }
  if ((seen & kNotInAlphabet) != 0) return DescribeFault(text, body);
  if (tail == 0) return out;
  auto sextet = [in](std::size_t k) { return static_cast<std::int32_t>(kDecode[in[k]]); };
  const std::int32_t a = sextet(i), b = sextet(i + 1), c = tail == 3 ? sextet(i + 2) : 0;
  if ((a | b | c) < 0) return DescribeFault(text, body);
  const auto n = static_cast<std::uint32_t>((a << 18) | (b << 12) | (c << 6));
  p[0] = static_cast<std::uint8_t>(n >> 16);
  if (tail == 3) p[1] = static_cast<std::uint8_t>(n >> 8);
  // The bits of the last character that no byte took must be zero.
  const std::uint32_t unused = tail == 3 ? n & 0xFFu : n & 0xFFFFu;
  if (unused != 0) return Fail("non-zero bits after the last byte of the Base64 text", body - 1);
  return out;
}

}  // namespace engine::nrbf
