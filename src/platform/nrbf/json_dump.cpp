/*
 * Turns a graph into JSON text by visiting its nodes in storage order, including those the root
 * does not lead to. Each node becomes one object whose remaining keys depend on whether it is a
 * class, a string or an array. Class members and array elements both pass through SlotJson, which
 * adds the type where the declaration leaves it open and leaves the value itself to PrimitiveJson.
 * References are written as node numbers and never followed, so the dump needs no recursion
 * through the graph.
 */
#include "platform/nrbf/json_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/nrbf/decimal_text.h"
#include "platform/nrbf/utf8.h"

namespace engine::nrbf {
namespace {

using Json = nlohmann::ordered_json;

// JSON has no number for NaN or the infinities, and the library would write them as null, so they
// become strings.
template <class F>
Json Real(F f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return f;
}

Json PrimitiveJson(const Value& v) {
  return std::visit(
      [](const auto& x) -> Json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, NodeRef>) {
          return Json{{"ref", x.index}};
        } else if constexpr (std::is_same_v<T, Char>) {
          // A lone surrogate has no valid UTF-8 form, so its unit is written as a number: 0xD83D
          // gives {"utf16": 55357}.
          if (x.unit >= 0xD800 && x.unit <= 0xDFFF) return Json{{"utf16", static_cast<int>(x.unit)}};
          std::string text;
          utf8::Append(x.unit, text);
          return text;
        } else if constexpr (std::is_same_v<T, Decimal>) {
          return FormatDecimal(x);
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
          return Json{{"ticks", x.ticks}};
        } else if constexpr (std::is_same_v<T, DateTime>) {
          return Json{{"ticks", x.ticks}, {"kind", x.kind}};
        } else if constexpr (std::is_floating_point_v<T>) {
          return Real(x);
        } else if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::uint8_t>) {
          return static_cast<int>(x);
        } else {
          return x;
        }
      },
      v);
}

// A slot's value; a primitive where no primitive is declared says which type it has.
Json SlotJson(const MemberType& declared, const Value& v) {
  if (declared.kind != BinaryType::Primitive) {
    if (auto p = PrimitiveTypeOf(v)) return Json{{"boxed", std::string(Name(*p))}, {"value", PrimitiveJson(v)}};
  }
  return PrimitiveJson(v);
}

// Fills the gaps between stored entries, which must be in rising index order. With length 6 and
// entries at 0 and 4, the output is the first element, {"nulls": 3}, the second element and a
// single null.
Json ArrayElements(const ArrayNode& a) {
  Json out = Json::array();
  std::int64_t next = 0;
  auto nulls = [&out](std::int64_t n) {
    if (n == 1) out.push_back(nullptr);
    if (n > 1) out.push_back(Json{{"nulls", n}});
  };
  for (const ArrayEntry& e : a.entries) {
    nulls(e.index - next);
    out.push_back(SlotJson(a.element_type, e.value));
    next = static_cast<std::int64_t>(e.index) + 1;
  }
  // The nulls after the last entry. When Length() is -1 for a negative dimension the count is
  // below zero and nothing is added.
  nulls(a.Length() - next);
  return out;
}

Json NodeJson(const Graph& graph, std::size_t index) {
  const Node& node = graph.nodes[index];
  Json j;
  j["node"] = index;
  j["id"] = node.id;
  j["kind"] = std::string(KindName(node));
  if (const auto* s = std::get_if<StringNode>(&node.content)) {
    j["value"] = s->text;
  } else if (const auto* c = std::get_if<ClassNode>(&node.content)) {
    // Neither the layout index nor the number of values is checked here; the graph must hold a
    // valid layout and one value per member.
    const ClassLayout& layout = graph.LayoutOf(*c);
    j["type"] = layout.name;
    j["library"] = layout.is_system() ? Json(nullptr) : Json(layout.library);
    j["value_type"] = c->is_value_type;
    Json members = Json::array();
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
      members.push_back({{"name", layout.members[i].name},
                         {"type", layout.members[i].type.Describe()},
                         {"value", SlotJson(layout.members[i].type, c->values[i])}});
    }
    j["members"] = std::move(members);
  } else {
    const ArrayNode& a = *node.AsArray();
    j["array_type"] = std::string(Name(a.array_type));
    j["lengths"] = std::vector<std::int32_t>(a.lengths.begin(), a.lengths.end());
    // Printed just for the offset kinds, as the bounds of the other kinds are zero.
    if (HasLowerBounds(a.array_type)) j["lower_bounds"] = std::vector<std::int32_t>(a.lower_bounds.begin(), a.lower_bounds.end());
    j["element_type"] = a.element_type.Describe();
    j["elements"] = ArrayElements(a);
  }
  return j;
}

}  // namespace

std::string DumpJson(const Graph& graph) {
  Json root;
  // The ordered JSON type keeps keys as inserted, so "root" comes before the long object list.
  root["root"] = graph.root.index;
  Json objects = Json::array();
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) objects.push_back(NodeJson(graph, i));
  root["objects"] = std::move(objects);
  // Text is checked UTF-8 already; replacing keeps a hand-built graph from aborting the dump.
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::nrbf
