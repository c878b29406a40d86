#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/nrbf/enums.h"

namespace engine::nrbf {

// One UTF-16 code unit, as .NET's char.
struct Char {
  char16_t unit = 0;
  bool operator==(const Char&) const = default;
};

// .NET's decimal: a 96-bit magnitude scaled down by 10^scale (0..28). Zero is never negative.
struct Decimal {
  std::uint32_t lo = 0;
  std::uint32_t mid = 0;
  std::uint32_t hi = 0;
  std::uint8_t scale = 0;
  bool negative = false;
  bool operator==(const Decimal&) const = default;
};

// 100-nanosecond ticks.
struct TimeSpan {
  std::int64_t ticks = 0;
  bool operator==(const TimeSpan&) const = default;
};

// Ticks since 0001-01-01 (0 .. kMaxTicks) and .NET's kind: 0 unspecified, 1 UTC, 2 local,
// 3 local in the hour a clock change repeats.
struct DateTime {
  static constexpr std::int64_t kMaxTicks = 3155378975999999999;
  std::int64_t ticks = 0;
  std::uint8_t kind = 0;
  bool operator==(const DateTime&) const = default;
};

// An object of the graph, by its position in Graph::nodes.
struct NodeRef {
  std::uint32_t index = 0;
  bool operator==(const NodeRef&) const = default;
};

// What a member or an array slot holds: nothing (null), an object of the graph, or a primitive.
// The alternatives after NodeRef follow the order of PrimitiveType.
using Value = std::variant<std::monostate, NodeRef, bool, std::uint8_t, Char, Decimal, double,
                           std::int16_t, std::int32_t, std::int64_t, std::int8_t, float, TimeSpan,
                           DateTime, std::uint16_t, std::uint32_t, std::uint64_t>;

inline bool IsNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }
inline const NodeRef* AsNode(const Value& v) { return std::get_if<NodeRef>(&v); }

// The primitive type a value carries, or nothing for null and objects.
inline std::optional<PrimitiveType> PrimitiveTypeOf(const Value& v) {
  static constexpr PrimitiveType kByIndex[] = {
      PrimitiveType::Boolean, PrimitiveType::Byte,     PrimitiveType::Char,   PrimitiveType::Decimal,
      PrimitiveType::Double,  PrimitiveType::Int16,    PrimitiveType::Int32,  PrimitiveType::Int64,
      PrimitiveType::SByte,   PrimitiveType::Single,   PrimitiveType::TimeSpan,
      PrimitiveType::DateTime, PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64};
  if (v.index() < 2) return std::nullopt;
  return kByIndex[v.index() - 2];
}

// The zero of a primitive type (false, 0, '\0', 0.0, ...), as .NET fills a new array.
Value ZeroOf(PrimitiveType type);

// Equal as stored: floats compare by their bits, so NaN equals itself after a round trip.
// Objects compare by index only.
bool SameBits(const Value& a, const Value& b);

}  // namespace engine::nrbf
