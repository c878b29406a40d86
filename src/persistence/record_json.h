#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/ordered_map.h"
#include "data/record_fields.h"
#include "data/shared_int_array.h"

namespace dotori {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsCodeMap : std::false_type {};
template <class T>
struct IsCodeMap<OrderedMap<std::int32_t, T>> : std::true_type {};

// A record as readable JSON: members by their saved names, a map as an object keyed by code in
// enumeration order (with an ordered JSON type), an absent sub-record as null.
template <class Json, class T>
Json RecordJson(const T& value) {
  if constexpr (SavedRecord<T>) {
    Json out = Json::object();
    ForEachField(value, [&](const auto& field, const auto& member) {
      out[std::string(field.name)] = RecordJson<Json>(member);
    });
    return out;
  } else if constexpr (IsOptional<T>::value) {
    return value ? RecordJson<Json>(*value) : Json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(RecordJson<Json>(element));
    return out;
  } else if constexpr (IsCodeMap<T>::value) {
    Json out = Json::object();
    for (const auto& [code, record] : value) out[std::to_string(code)] = RecordJson<Json>(record);
    return out;
  } else if constexpr (std::is_same_v<T, SharedIntArray3>) {
    return Json(value.values());
  } else {
    return Json(value);
  }
}

}  // namespace dotori
