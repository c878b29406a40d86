#include <bit>

#include "platform/nrbf/decimal_text.h"
#include "platform/nrbf/decoder.h"
#include "platform/nrbf/utf8.h"

namespace engine::nrbf::detail {

Result<Value> Decoder::ReadPrimitive(PrimitiveType type) {
  const std::size_t offset = in_.offset();
  switch (type) {
    case PrimitiveType::Boolean: {
      NRBF_ASSIGN(std::uint8_t b, in_.U8());
      return Value{b != 0};
    }
    case PrimitiveType::Byte: {
      NRBF_ASSIGN(std::uint8_t b, in_.U8());
      return Value{b};
    }
    case PrimitiveType::SByte: {
      NRBF_ASSIGN(std::uint8_t b, in_.U8());
      return Value{static_cast<std::int8_t>(b)};
    }
    case PrimitiveType::Char: {
      // One UTF-16 unit written as UTF-8: a scalar of one to three bytes.
      auto scalar = utf8::DecodeOne(in_.Rest());
      if (!scalar || scalar->value > 0xFFFF) return in_.FailAt(offset, "bad UTF-8 in a char");
      in_.Skip(scalar->length);
      return Value{Char{static_cast<char16_t>(scalar->value)}};
    }
    case PrimitiveType::Decimal: {
      NRBF_ASSIGN(std::string text, in_.LengthPrefixedString());
      auto d = ParseDecimal(text);
      if (!d) return in_.FailAt(offset, d.error().reason);
      return Value{*d};
    }
    case PrimitiveType::Double: {
      NRBF_ASSIGN(std::uint64_t bits, in_.U64());
      return Value{std::bit_cast<double>(bits)};
    }
    case PrimitiveType::Single: {
      NRBF_ASSIGN(std::uint32_t bits, in_.U32());
      return Value{std::bit_cast<float>(bits)};
    }
    case PrimitiveType::Int16: {
      NRBF_ASSIGN(std::uint16_t v, in_.U16());
      return Value{static_cast<std::int16_t>(v)};
    }
    case PrimitiveType::UInt16: {
      NRBF_ASSIGN(std::uint16_t v, in_.U16());
      return Value{v};
    }
    case PrimitiveType::Int32: {
      NRBF_ASSIGN(std::uint32_t v, in_.U32());
      return Value{static_cast<std::int32_t>(v)};
    }
    case PrimitiveType::UInt32: {
      NRBF_ASSIGN(std::uint32_t v, in_.U32());
      return Value{v};
    }
    case PrimitiveType::Int64: {
      NRBF_ASSIGN(std::uint64_t v, in_.U64());
      return Value{static_cast<std::int64_t>(v)};
    }
    case PrimitiveType::UInt64: {
      NRBF_ASSIGN(std::uint64_t v, in_.U64());
      return Value{v};
    }
    case PrimitiveType::TimeSpan: {
      NRBF_ASSIGN(std::uint64_t v, in_.U64());
      return Value{TimeSpan{static_cast<std::int64_t>(v)}};
    }
    case PrimitiveType::DateTime: {
      NRBF_ASSIGN(std::uint64_t raw, in_.U64());
      DateTime d;
      d.ticks = static_cast<std::int64_t>(raw & 0x3FFFFFFFFFFFFFFFull);
      d.kind = static_cast<std::uint8_t>(raw >> 62);
      if (d.ticks > DateTime::kMaxTicks) return in_.FailAt(offset, "DateTime ticks are out of range");
      return Value{d};
    }
  }
  return in_.FailAt(offset, "unknown primitive type");
}

Status Decoder::ReadChars(std::vector<ArrayEntry>& entries, std::int64_t count) {
  // A char array is written as one UTF-8 text, so a character outside the BMP arrives as four
  // bytes and fills two elements.
  std::int64_t filled = 0;
  while (filled < count) {
    const std::size_t offset = in_.offset();
    auto scalar = utf8::DecodeOne(in_.Rest());
    if (!scalar) return in_.FailAt(offset, "bad UTF-8 in a char array");
    in_.Skip(scalar->length);
    if (scalar->value <= 0xFFFF) {
      entries.push_back({static_cast<std::uint32_t>(filled++), Char{static_cast<char16_t>(scalar->value)}});
      continue;
    }
    if (filled + 2 > count) return in_.FailAt(offset, "char array ends inside a surrogate pair");
    const char32_t v = scalar->value - 0x10000;
    entries.push_back({static_cast<std::uint32_t>(filled++), Char{static_cast<char16_t>(0xD800 + (v >> 10))}});
    entries.push_back({static_cast<std::uint32_t>(filled++), Char{static_cast<char16_t>(0xDC00 + (v & 0x3FF))}});
  }
  return {};
}

}  // namespace engine::nrbf::detail
