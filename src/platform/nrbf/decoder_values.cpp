/*
 * Decodes primitive values. ReadPrimitive reads one value for a class member, a boxed primitive or
 * an array element, and ReadChars reads a whole char array, whose text does not split evenly into
 * elements. Neither counts against the value limit; their callers do that. Errors about bad
 * content carry the offset at which the value or character began.
 */
#include <bit>

#include "platform/nrbf/decimal_text.h"
#include "platform/nrbf/decoder.h"
#include "platform/nrbf/utf8.h"

namespace engine::nrbf::detail {

// out is written only on success. ReadPrimitiveInline also comes here when its own Int32 read
// fails, so the early end of the stream is reported from one place.
Status Decoder::ReadPrimitive(PrimitiveType type, Value& out) {
  const std::size_t offset = in_.offset();
  if (type == PrimitiveType::Char) {
    // One UTF-16 unit written as UTF-8: a scalar of one to three bytes.
    auto scalar = utf8::DecodeOne(in_.Rest());
    // A scalar above 0xFFFF takes two UTF-16 units and cannot fit a single Char. ReadChars can
    // accept one, because it has two elements to put it in.
    if (!scalar || scalar->value > 0xFFFF) return in_.FailAt(offset, "bad UTF-8 in a char");
    in_.Skip(scalar->length);
    out = Char{static_cast<char16_t>(scalar->value)};
    return {};
  }
  if (type == PrimitiveType::Decimal) {
    NRBF_ASSIGN(std::string text, in_.LengthPrefixedString());
    auto d = ParseDecimal(text);
    // The parser knows nothing of the stream, so its reason is given the offset of the text's
    // length prefix.
    if (!d) return in_.FailAt(offset, d.error().reason);
    out = *d;
    return {};
  }
  // Every other type is a fixed number of little-endian bytes.
  auto ends_early = [this] { return in_.Fail("stream ends early"); };
  std::uint8_t u8 = 0;
  std::uint16_t u16 = 0;
  std::uint32_t u32 = 0;
  std::uint64_t u64 = 0;
  switch (type) {
    case PrimitiveType::Boolean:
      if (!in_.Read(u8)) return ends_early();
      // Any byte other than zero counts as true.
      out = u8 != 0;
      return {};
    case PrimitiveType::Byte:
      if (!in_.Read(u8)) return ends_early();
      out = u8;
      return {};
    case PrimitiveType::SByte:
      if (!in_.Read(u8)) return ends_early();
      // The bits are kept and read as signed: 0xFF becomes -1.
      out = static_cast<std::int8_t>(u8);
      return {};
    case PrimitiveType::Int16:
      if (!in_.Read(u16)) return ends_early();
      out = static_cast<std::int16_t>(u16);
      return {};
    case PrimitiveType::UInt16:
      if (!in_.Read(u16)) return ends_early();
      out = u16;
      return {};
    case PrimitiveType::Int32:
      if (!in_.Read(u32)) return ends_early();
      out = static_cast<std::int32_t>(u32);
      return {};
    case PrimitiveType::UInt32:
      if (!in_.Read(u32)) return ends_early();
      out = u32;
      return {};
    case PrimitiveType::Single:
      if (!in_.Read(u32)) return ends_early();
      // Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0, not
      // 1065353216.
      out = std::bit_cast<float>(u32);
      return {};
    case PrimitiveType::Int64:
      if (!in_.Read(u64)) return ends_early();
      out = static_cast<std::int64_t>(u64);
      return {};
    case PrimitiveType::UInt64:
      if (!in_.Read(u64)) return ends_early();
      out = u64;
      return {};
    case PrimitiveType::Double:
      if (!in_.Read(u64)) return ends_early();
      out = std::bit_cast<double>(u64);
      return {};
    case PrimitiveType::TimeSpan:
      if (!in_.Read(u64)) return ends_early();
      out = TimeSpan{static_cast<std::int64_t>(u64)};
      return {};
    case PrimitiveType::DateTime: {
      if (!in_.Read(u64)) return ends_early();
      DateTime d;
      // The low 62 bits are the ticks and the top two the kind: 0x4000000000000001 gives ticks 1
      // and kind 1. The mask also keeps ticks from being negative, so only the upper bound needs a
      // check.
      d.ticks = static_cast<std::int64_t>(u64 & 0x3FFFFFFFFFFFFFFFull);
      d.kind = static_cast<std::uint8_t>(u64 >> 62);
      if (d.ticks > DateTime::kMaxTicks) return in_.FailAt(offset, "DateTime ticks are out of range");
      out = d;
      return {};
    }
    case PrimitiveType::Char:
    case PrimitiveType::Decimal: break;
  }
  return in_.FailAt(offset, "unknown primitive type");
}

Status Decoder::ReadChars(std::vector<ArrayEntry>& entries, std::int64_t count) {
  // A char array is written as one UTF-8 text, so a character outside the BMP arrives as four
  // bytes and fills two elements.
  std::int64_t filled = 0;
  // Counts elements, not characters or bytes. The caller has already counted the values and
  // reserved room for them.
  while (filled < count) {
    const std::size_t offset = in_.offset();
    auto scalar = utf8::DecodeOne(in_.Rest());
    if (!scalar) return in_.FailAt(offset, "bad UTF-8 in a char array");
    in_.Skip(scalar->length);
    if (scalar->value <= 0xFFFF) {
      entries.push_back({static_cast<std::uint32_t>(filled++), Char{static_cast<char16_t>(scalar->value)}});
      continue;
    }
    // With count 3 and filled at 2, a four-byte character would need a fourth element. It is
    // refused, as half a pair is no character and an extra entry would lie outside the array.
    if (filled + 2 > count) return in_.FailAt(offset, "char array ends inside a surrogate pair");
    // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200, give
    // 0xDE00. The high half must come first.
    const char32_t v = scalar->value - 0x10000;
    entries.push_back({static_cast<std::uint32_t>(filled++), Char{static_cast<char16_t>(0xD800 + (v >> 10))}});
    entries.push_back({static_cast<std::uint32_t>(filled++), Char{static_cast<char16_t>(0xDC00 + (v & 0x3FF))}});
  }
  return {};
}

}  // namespace engine::nrbf::detail
