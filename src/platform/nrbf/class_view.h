#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/graph.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf {

class ArrayView;

// Read access to one class object of a decoded graph, by member name, with the type of every
// value checked. Records are matched by their member names; the library and the exact type
// name are the caller's business.
class ClassView {
 public:
  static Result<ClassView> Of(const Graph& graph, NodeRef node);

  const Graph& graph() const { return *graph_; }
  NodeRef node() const { return node_; }
  const ClassLayout& layout() const;
  const std::string& type_name() const { return layout().name; }
  bool Has(std::string_view member) const { return layout().Find(member).has_value(); }

  // The member's value as stored; an error when there is no such member.
  Result<Value> Get(std::string_view member) const;

  // A primitive of exactly this type (Int32 is not widened to Int64); null is an error.
  Result<bool> GetBool(std::string_view member) const { return GetPrimitive<bool>(member); }
  Result<std::int32_t> GetInt32(std::string_view member) const { return GetPrimitive<std::int32_t>(member); }
  Result<std::int64_t> GetInt64(std::string_view member) const { return GetPrimitive<std::int64_t>(member); }
  Result<float> GetSingle(std::string_view member) const { return GetPrimitive<float>(member); }
  Result<double> GetDouble(std::string_view member) const { return GetPrimitive<double>(member); }
  template <class T>
  Result<T> GetPrimitive(std::string_view member) const;

  // A string; null is an error for GetString and nothing for GetOptionalString.
  Result<std::string> GetString(std::string_view member) const;
  Result<std::optional<std::string>> GetOptionalString(std::string_view member) const;

  // A class object or an array; null gives nothing, another kind of value is an error.
  Result<std::optional<ClassView>> GetObject(std::string_view member) const;
  Result<std::optional<ArrayView>> GetArray(std::string_view member) const;

  // An int[] member that must be present, as Int32 values.
  Result<std::vector<std::int32_t>> GetInt32Array(std::string_view member) const;

  // "EquipData.code" for messages.
  std::string Where(std::string_view member) const;

 private:
  ClassView(const Graph& graph, NodeRef node) : graph_(&graph), node_(node) {}
  Error WrongType(std::string_view member, const Value& v, std::string_view expected) const;

  const Graph* graph_;
  NodeRef node_;
};

// Read access to one array of a decoded graph.
class ArrayView {
 public:
  static Result<ArrayView> Of(const Graph& graph, NodeRef node);

  const ArrayNode& array() const { return *array_; }
  NodeRef node() const { return node_; }
  std::int64_t Length() const { return array_->Length(); }
  Value At(std::int64_t index) const { return array_->At(index); }

  // The first `count` elements, nulls included; an error when count exceeds the length or
  // the limit on how many values may be spelled out.
  Result<std::vector<Value>> Elements(std::int64_t count) const;
  Result<std::vector<Value>> Elements() const { return Elements(Length()); }
  // Every element as Int32; a null or another type is an error.
  Result<std::vector<std::int32_t>> Int32Elements() const;

 private:
  ArrayView(const Graph& graph, NodeRef node, const ArrayNode& array) : graph_(&graph), node_(node), array_(&array) {}

  const Graph* graph_;
  NodeRef node_;
  const ArrayNode* array_;
};

// What a value holds, for messages: "null", "Int64", "string", "array", "class NS.T".
std::string DescribeValue(const Graph& graph, const Value& v);

// Spelling out more elements than this is refused: a decoded array may claim two billion nulls.
inline constexpr std::int64_t kMaxSpelledOutElements = 4'000'000;

}  // namespace engine::nrbf
