#include "platform/nrbf/values.h"

#include <cstring>

namespace engine::nrbf {

std::optional<PrimitiveType> PrimitiveTypeOf(const Value& v) {
  static constexpr PrimitiveType kByIndex[] = {
      PrimitiveType::Boolean, PrimitiveType::Byte,     PrimitiveType::Char,   PrimitiveType::Decimal,
      PrimitiveType::Double,  PrimitiveType::Int16,    PrimitiveType::Int32,  PrimitiveType::Int64,
      PrimitiveType::SByte,   PrimitiveType::Single,   PrimitiveType::TimeSpan,
      PrimitiveType::DateTime, PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64};
  if (v.index() < 2) return std::nullopt;
  return kByIndex[v.index() - 2];
}

Value ZeroOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return false;
    case PrimitiveType::Byte: return std::uint8_t{0};
    case PrimitiveType::Char: return Char{};
    case PrimitiveType::Decimal: return Decimal{};
    case PrimitiveType::Double: return 0.0;
    case PrimitiveType::Int16: return std::int16_t{0};
    case PrimitiveType::Int32: return std::int32_t{0};
    case PrimitiveType::Int64: return std::int64_t{0};
    case PrimitiveType::SByte: return std::int8_t{0};
    case PrimitiveType::Single: return 0.0f;
    case PrimitiveType::TimeSpan: return TimeSpan{};
    case PrimitiveType::DateTime: return DateTime{};
    case PrimitiveType::UInt16: return std::uint16_t{0};
    case PrimitiveType::UInt32: return std::uint32_t{0};
    case PrimitiveType::UInt64: return std::uint64_t{0};
  }
  return {};
}

bool SameBits(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  if (const auto* da = std::get_if<double>(&a)) {
    const double db = std::get<double>(b);
    return std::memcmp(da, &db, sizeof db) == 0;
  }
  return a == b;
}

}  // namespace engine::nrbf
