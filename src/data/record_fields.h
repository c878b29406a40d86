#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/ordered_map.h"
#include "data/shared_int_array.h"

namespace dotori {

// What a saved record member holds; a save writer picks its wire type from this.
enum class FieldKind {
  Int32,
  Int64,
  Bool,
  String,
  Int32Array,  // exactly three int32
  Record,      // a nested record that may be absent (saved as null)
  RecordList,  // an ordered list of records
  RecordMap,   // an int32-keyed map of records, in enumeration order
};

template <class T>
struct FieldKindOf;
template <>
struct FieldKindOf<std::int32_t> {
  static constexpr FieldKind value = FieldKind::Int32;
};
template <>
struct FieldKindOf<std::int64_t> {
  static constexpr FieldKind value = FieldKind::Int64;
};
template <>
struct FieldKindOf<bool> {
  static constexpr FieldKind value = FieldKind::Bool;
};
template <>
struct FieldKindOf<std::string> {
  static constexpr FieldKind value = FieldKind::String;
};
template <>
struct FieldKindOf<std::array<std::int32_t, 3>> {
  static constexpr FieldKind value = FieldKind::Int32Array;
};
template <>
struct FieldKindOf<SharedIntArray3> {
  static constexpr FieldKind value = FieldKind::Int32Array;
};
template <class R>
struct FieldKindOf<std::optional<R>> {
  static constexpr FieldKind value = FieldKind::Record;
};
template <class R>
struct FieldKindOf<std::vector<R>> {
  static constexpr FieldKind value = FieldKind::RecordList;
};
template <class R>
struct FieldKindOf<OrderedMap<std::int32_t, R>> {
  static constexpr FieldKind value = FieldKind::RecordMap;
};

// One saved member of a record: its name in the save, where it lives, and what it holds.
template <class Owner, class T>
struct Field {
  using owner_type = Owner;
  using value_type = T;
  static constexpr FieldKind kind = FieldKindOf<T>::value;

  std::string_view name;
  T Owner::*member;
};

template <class Owner, class T>
constexpr Field<Owner, T> MakeField(std::string_view name, T Owner::*member) {
  return Field<Owner, T>{name, member};
}

// A saved record lists its members once, in declared order, in a static Fields() tuple; the save
// format walks that list, so the struct and the stream cannot drift apart. kRecordName is the
// record's type name in the save.
template <class T>
concept SavedRecord = requires {
  { T::kRecordName } -> std::convertible_to<std::string_view>;
  std::tuple_size<decltype(T::Fields())>::value;
};

// Calls visit(field, value) for every saved member of `record` in declared order; `value` is a
// reference to the member (const when `record` is const).
template <class Record, class Visitor>
  requires SavedRecord<std::remove_const_t<Record>>
void ForEachField(Record& record, Visitor&& visit) {
  std::apply([&](const auto&... field) { (visit(field, record.*(field.member)), ...); },
             std::remove_const_t<Record>::Fields());
}

template <SavedRecord Record>
constexpr std::size_t FieldCount() {
  return std::tuple_size_v<decltype(Record::Fields())>;
}

// The saved member names in declared order.
template <SavedRecord Record>
constexpr std::array<std::string_view, FieldCount<Record>()> FieldNames() {
  return std::apply([](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.name...}; },
                    Record::Fields());
}

// The saved member kinds in declared order.
template <SavedRecord Record>
constexpr std::array<FieldKind, FieldCount<Record>()> FieldKinds() {
  return std::apply([](const auto&... field) { return std::array<FieldKind, sizeof...(field)>{field.kind...}; },
                    Record::Fields());
}

}  // namespace dotori
