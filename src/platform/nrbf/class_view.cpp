/*
 * Looks up members and array elements in a graph and turns a missing name or a wrong type into an
 * error that says where it was found. The typed getters go through Get, then test the kind of
 * value they received. Both views point into the graph instead of copying it, so the graph must
 * outlive them.
 */
#include "platform/nrbf/class_view.h"

namespace engine::nrbf {

// The order matters: once null and the primitives are ruled out, the value can only be a NodeRef,
// which std::get requires. A reference that leads to no class, string or array is still described,
// so building an error message does not itself fail.
std::string DescribeValue(const Graph& graph, const Value& v) {
  if (IsNull(v)) return "null";
  if (auto p = PrimitiveTypeOf(v)) return std::string(Name(*p));
  const NodeRef r = std::get<NodeRef>(v);
  if (const auto* c = graph.AsClass(r)) return "class " + graph.LayoutOf(*c).name;
  if (graph.AsString(r)) return "string";
  if (graph.AsArray(r)) return "array";
  return "a missing object";
}

// The class test here is what lets layout() and Get dereference AsClass without testing it again.
Result<ClassView> ClassView::Of(const Graph& graph, NodeRef node) {
  if (!graph.AsClass(node)) return Fail("node " + std::to_string(node.index) + " is not a class object");
  return ClassView(graph, node);
}

const ClassLayout& ClassView::layout() const { return graph_->LayoutOf(*graph_->AsClass(node_)); }

std::string ClassView::Where(std::string_view member) const { return type_name() + "." + std::string(member); }

Error ClassView::WrongType(std::string_view member, const Value& v, std::string_view expected) const {
  return Fail(Where(member) + " is " + DescribeValue(*graph_, v) + ", not " + std::string(expected));
}

// The index found in the layout is used directly on the object's values, so these must stay in the
// layout's member order.
Result<Value> ClassView::Get(std::string_view member) const {
  auto i = layout().Find(member);
  if (!i) return Fail(type_name() + " has no member " + std::string(member));
  return graph_->AsClass(node_)->values[*i];
}

template <class T>
Result<T> ClassView::GetPrimitive(std::string_view member) const {
  // Null holds no T either, so it ends in WrongType. The expected type's name comes from a default
  // T wrapped in a Value, which keeps it in step with PrimitiveTypeOf.
  NRBF_ASSIGN(Value v, Get(member));
  if (const T* p = std::get_if<T>(&v)) return *p;
  return WrongType(member, v, Name(*PrimitiveTypeOf(Value{T{}})));
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here; another primitive type needs its own line.
template Result<bool> ClassView::GetPrimitive<bool>(std::string_view) const;
template Result<std::uint8_t> ClassView::GetPrimitive<std::uint8_t>(std::string_view) const;
template Result<std::int8_t> ClassView::GetPrimitive<std::int8_t>(std::string_view) const;
template Result<Char> ClassView::GetPrimitive<Char>(std::string_view) const;
template Result<Decimal> ClassView::GetPrimitive<Decimal>(std::string_view) const;
template Result<double> ClassView::GetPrimitive<double>(std::string_view) const;
template Result<float> ClassView::GetPrimitive<float>(std::string_view) const;
template Result<std::int16_t> ClassView::GetPrimitive<std::int16_t>(std::string_view) const;
template Result<std::uint16_t> ClassView::GetPrimitive<std::uint16_t>(std::string_view) const;
template Result<std::int32_t> ClassView::GetPrimitive<std::int32_t>(std::string_view) const;
template Result<std::uint32_t> ClassView::GetPrimitive<std::uint32_t>(std::string_view) const;
template Result<std::int64_t> ClassView::GetPrimitive<std::int64_t>(std::string_view) const;
template Result<std::uint64_t> ClassView::GetPrimitive<std::uint64_t>(std::string_view) const;
template Result<TimeSpan> ClassView::GetPrimitive<TimeSpan>(std::string_view) const;
template Result<DateTime> ClassView::GetPrimitive<DateTime>(std::string_view) const;

// Null succeeds with an empty optional, which keeps it distinct from a string of length zero. A
// reference to something other than a string falls through to WrongType.
Result<std::optional<std::string>> ClassView::GetOptionalString(std::string_view member) const {
  NRBF_ASSIGN(Value v, Get(member));
  if (IsNull(v)) return std::optional<std::string>();
  if (const NodeRef* n = AsNode(v)) {
    if (const auto* s = graph_->AsString(*n)) return std::optional<std::string>(s->text);
  }
  return WrongType(member, v, "a string");
}

Result<std::string> ClassView::GetString(std::string_view member) const {
  NRBF_ASSIGN(std::optional<std::string> s, GetOptionalString(member));
  if (!s) return Fail(Where(member) + " is null, not a string");
  return std::move(*s);
}

Result<std::optional<ClassView>> ClassView::GetObject(std::string_view member) const {
  NRBF_ASSIGN(Value v, Get(member));
  if (IsNull(v)) return std::optional<ClassView>();
  if (const NodeRef* n = AsNode(v); n && graph_->AsClass(*n)) return std::optional<ClassView>(ClassView(*graph_, *n));
  return WrongType(member, v, "a class object");
}

Result<std::optional<ArrayView>> ClassView::GetArray(std::string_view member) const {
  NRBF_ASSIGN(Value v, Get(member));
  if (IsNull(v)) return std::optional<ArrayView>();
  if (const NodeRef* n = AsNode(v); n && graph_->AsArray(*n)) {
    NRBF_ASSIGN(ArrayView a, ArrayView::Of(*graph_, *n));
    return std::optional<ArrayView>(a);
  }
  return WrongType(member, v, "an array");
}

Result<std::vector<std::int32_t>> ClassView::GetInt32Array(std::string_view member) const {
  NRBF_ASSIGN(std::optional<ArrayView> a, GetArray(member));
  if (!a) return Fail(Where(member) + " is null, not an array");
  auto values = a->Int32Elements();
  // Int32Elements knows only the element's index, so the member's name is put in front, as in
  // "T.m: element 2 is null, not Int32".
  if (!values) return Fail(Where(member) + ": " + values.error().reason);
  return std::move(values).value();
}

// Besides the graph, the view keeps a pointer to the array node itself, so that node must stay in
// place while the view is used.
Result<ArrayView> ArrayView::Of(const Graph& graph, NodeRef node) {
  const ArrayNode* a = graph.AsArray(node);
  if (!a) return Fail("node " + std::to_string(node.index) + " is not an array");
  return ArrayView(graph, node, *a);
}

Result<std::vector<Value>> ArrayView::Elements(std::int64_t count) const {
  if (count < 0 || count > Length()) return Fail("asked for " + std::to_string(count) + " elements of an array of " + std::to_string(Length()));
  // The limit applies to the count asked for and not to the array's length, so the start of a very
  // long array can still be read. It comes before the allocation it bounds.
  if (count > kMaxSpelledOutElements) return Fail("array of " + std::to_string(count) + " elements is too long to read");
  // The vector starts out all null and only the stored entries are written over it. With count 4
  // and entries at 1 and 6, element 1 is set, 6 ends the loop and the rest stay null. Stopping
  // there relies on entries being in rising index order.
  std::vector<Value> out(static_cast<std::size_t>(count));
  for (const ArrayEntry& e : array_->entries) {
    if (e.index >= count) break;
    out[e.index] = e.value;
  }
  return out;
}

// Works on the spelled-out elements, so a gap in the entries arrives as null and is refused with
// its index, not read as zero.
Result<std::vector<std::int32_t>> ArrayView::Int32Elements() const {
  NRBF_ASSIGN(std::vector<Value> values, Elements());
  std::vector<std::int32_t> out;
  out.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto* v = std::get_if<std::int32_t>(&values[i]);
    if (!v) return Fail("element " + std::to_string(i) + " is " + DescribeValue(*graph_, values[i]) + ", not Int32");
    out.push_back(*v);
  }
  return out;
}

}  // namespace engine::nrbf
