/*
 * Makes the zero of each primitive type and compares values as stored, both resting on which
 * alternative of Value is held.
 */
#include "platform/nrbf/values.h"

#include <cstring>

namespace engine::nrbf {

Value ZeroOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return false;
    // The exact type matters, not just the number: it selects the alternative from which
    // PrimitiveTypeOf and PlainIndex tell the type.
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
  // A type outside the list yields null.
  return {};
}

bool SameBits(const Value& a, const Value& b) {
  // An int32 0 and an int64 0 differ here; past this line std::get on b cannot throw.
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    // By bits, 0.0f and -0.0f differ, though == calls them equal.
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  if (const auto* da = std::get_if<double>(&a)) {
    const double db = std::get<double>(b);
    return std::memcmp(da, &db, sizeof db) == 0;
  }
  return a == b;
}

}  // namespace engine::nrbf
