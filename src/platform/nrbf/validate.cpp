/*
 * Walks a whole graph and stops at the first thing that does not hold together, returning the
 * reason. ValidateGraph checks the layouts first, because the pass over the nodes relies on their
 * member types and on a table built from them. Values then go through CheckSlotValue for their
 * type and CheckPrimitive for their range, unless that table shows neither could fail. A reference
 * is only looked up, never followed, so cycles in the graph do no harm and nothing recurses.
 */
#include "platform/nrbf/validate.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/type_names.h"
#include "platform/nrbf/utf8.h"

namespace engine::nrbf {
namespace {

// Words the offending value for a refusal. The order matters: null and primitives must be gone
// before std::get<NodeRef>, which throws on them, and the index must be known to exist before the
// node is looked at. What is neither array nor class is reported as a string.
std::string Found(const Graph& graph, const Value& value) {
  if (IsNull(value)) return "null";
  if (auto p = PrimitiveTypeOf(value)) return std::string("a ") + std::string(Name(*p));
  const NodeRef r = std::get<NodeRef>(value);
  if (!graph.Contains(r)) return "a missing object";
  if (const auto* a = graph.AsArray(r)) return "an array of " + a->element_type.Describe();
  if (const auto* c = graph.AsClass(r)) {
    const ClassLayout& layout = graph.LayoutOf(*c);
    return (layout.is_system() ? "system class " : "class ") + layout.name;
  }
  return "a string";
}

bool IsSingleDimension(const ArrayNode& a) { return a.lengths.size() == 1; }

}  // namespace

Status CheckSlotValue(const Graph& graph, const MemberType& type, const Value& value) {
  // A lambda, so the message is put together only when a value is refused.
  auto refuse = [&] { return Fail(Found(graph, value) + " where " + type.Describe() + " belongs"); };
  // Null fits every kind of slot except a primitive one.
  if (IsNull(value)) return type.kind == BinaryType::Primitive ? Status(refuse()) : Status();
  if (auto p = PrimitiveTypeOf(value)) {
    if (type.kind == BinaryType::Primitive) return *p == type.primitive ? Status() : Status(refuse());
    // A primitive may also stand where an object or a core library class is declared, as an Int32
    // in an Object slot does, but not in a string, array or user class slot.
    return type.kind == BinaryType::Object || type.kind == BinaryType::SystemClass ? Status() : Status(refuse());
  }
  const NodeRef r = std::get<NodeRef>(value);
  if (!graph.Contains(r)) return refuse();
  const ArrayNode* array = graph.AsArray(r);
  switch (type.kind) {
    case BinaryType::Primitive: return refuse();
    case BinaryType::String: return graph.AsString(r) ? Status() : Status(refuse());
    case BinaryType::Object:
    // A node of whatever sort passes here; the declared class name is not compared.
    case BinaryType::SystemClass: return {};
    case BinaryType::Class: {
      // A member declared with a user type holds a user class or an array of one, never a
      // string or a class of the core library.
      const ClassNode* c = graph.AsClass(r);
      if (graph.AsString(r) || (c && graph.LayoutOf(*c).is_system())) return refuse();
      return {};
    }
    // The array kinds accept only one-dimensional arrays, and the element type must match rather
    // than merely convert: an array of strings is refused in an ObjectArray slot.
    case BinaryType::ObjectArray:
      return array && IsSingleDimension(*array) && array->element_type.kind == BinaryType::Object ? Status() : Status(refuse());
    case BinaryType::StringArray:
      return array && IsSingleDimension(*array) && array->element_type.kind == BinaryType::String ? Status() : Status(refuse());
    case BinaryType::PrimitiveArray:
      return array && IsSingleDimension(*array) && array->element_type == MemberType::Of(type.primitive) ? Status() : Status(refuse());
  }
  // Reached only when kind holds a value outside the cases above.
  return refuse();
}

namespace {

Status CheckArrayShape(const ArrayNode& a) {
  const std::size_t rank = a.lengths.size();
  // Settled first, since the loop below indexes lengths and lower_bounds together up to rank.
  if (rank < 1 || rank > 32 || a.lower_bounds.size() != rank) return Fail("array has a bad rank");
  if (IsRankOne(a.array_type) != (rank == 1)) return Fail(std::string(Name(a.array_type)) + " array of rank " + std::to_string(rank));
  for (std::size_t i = 0; i < rank; ++i) {
    if (a.lengths[i] < 0) return Fail("array with a negative length");
    if (!HasLowerBounds(a.array_type) && a.lower_bounds[i] != 0) {
      return Fail(std::string(Name(a.array_type)) + " array with a lower bound");
    }
  }
  // Asked for only once every dimension is known not to be negative.
  const std::int64_t length = a.Length();
  if (length > kMaxArrayLength) return Fail("array has more elements than .NET allows");
  const bool jagged = a.array_type == BinaryArrayType::Jagged || a.array_type == BinaryArrayType::JaggedOffset;
  if (jagged && !IsArrayType(a.element_type)) return Fail("jagged array whose elements are not arrays");
  // Starting at -1 lets index 0 come first. Indices must rise strictly but may leave gaps: with
  // length 5, entries at 0, 2, 4 pass, while 0, 2, 2 fail on the repeat.
  std::int64_t previous = -1;
  for (const ArrayEntry& e : a.entries) {
    if (static_cast<std::int64_t>(e.index) <= previous || e.index >= length) {
      return Fail("array elements out of order or beyond its length");
    }
    previous = e.index;
  }
  // Indices are already known to be distinct and below length, so an equal count proves that every
  // position is filled.
  if (a.element_type.kind == BinaryType::Primitive && static_cast<std::int64_t>(a.entries.size()) != length) {
    return Fail("primitive array with missing elements");
  }
  return {};
}

bool IsValidText(std::string_view text) {
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return !utf8::FindInvalid(bytes);
}

Status CheckText(std::string_view text, std::string_view what) {
  if (!IsValidText(text)) return Fail(std::string(what) + " is not valid UTF-8");
  return {};
}

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// Primitive values the stream can carry exactly: a single char that is not half a pair, a
// decimal within .NET's scale with no negative zero, a DateTime within its range.
Status CheckPrimitive(const Value& v) {
  if (const auto* c = std::get_if<Char>(&v); c && IsSurrogate(c->unit)) return Fail("a lone surrogate char");
  if (const auto* d = std::get_if<Decimal>(&v)) {
    if (d->scale > 28) return Fail("a decimal with more than 28 decimal places");
    if (d->negative && d->lo == 0 && d->mid == 0 && d->hi == 0) return Fail("a negative zero decimal");
  }
  if (const auto* t = std::get_if<DateTime>(&v); t && (t->ticks < 0 || t->ticks > DateTime::kMaxTicks || t->kind > 3)) {
    return Fail("a DateTime out of range");
  }
  return {};
}

// Most values of a save are primitives of exactly the declared type with no range to check,
// which pass CheckSlotValue and CheckPrimitive both. This is the Value alternative such a value
// of the type holds, or 0 when the type's values always need the full checks.
std::size_t PlainIndex(const MemberType& type) {
  // 0 can mean "no shortcut" because it is the index of null in Value, which no primitive has.
  if (type.kind != BinaryType::Primitive) return 0;
  const PrimitiveType p = type.primitive;
  if (p == PrimitiveType::Char || p == PrimitiveType::Decimal || p == PrimitiveType::DateTime) return 0;
  // Int32 gives 8, the position of std::int32_t in Value.
  return ZeroOf(p).index();
}

// In a char array a pair of surrogates stands for one character, so only unpaired ones fail.
Status CheckCharSequence(const ArrayNode& a) {
  // Needs entries that already passed CheckSlotValue, as std::get<Char> throws on anything else,
  // and an array without gaps, so that neighbouring entries are neighbouring chars. D83D DE00
  // passes as one pair; DE00 D83D fails at its first unit.
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    const char16_t u = std::get<Char>(a.entries[i].value).unit;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < a.entries.size()) {
      const char16_t next = std::get<Char>(a.entries[i + 1].value).unit;
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // Steps over the low half, which would be refused as unpaired if visited by itself.
        ++i;
        continue;
      }
    }
    if (IsSurrogate(u)) return Fail("char array with an unpaired surrogate");
  }
  return {};
}

Status CheckMemberType(const MemberType& t) {
  const bool named = t.kind == BinaryType::SystemClass || t.kind == BinaryType::Class;
  if (!named && t.class_name.empty() && t.library.empty()) return {};  // nothing to look at
  // Only these two kinds must have a well-formed name; for the others, leftover text is still
  // checked as UTF-8 below.
  if (named) NRBF_CHECK(CheckTypeName(t.class_name));
  if (t.kind == BinaryType::Class && t.library.empty()) return Fail("class type " + t.class_name + " without a library");
  NRBF_CHECK(CheckText(t.class_name, "a type name"));
  return CheckText(t.library, "a library name");
}

}  // namespace

Status ValidateGraph(const Graph& graph) {
  std::vector<std::vector<std::size_t>> plain_index(graph.layouts.size());  // per layout and member
  for (std::size_t l = 0; l < graph.layouts.size(); ++l) {
    const ClassLayout& layout = graph.layouts[l];
    NRBF_CHECK(CheckTypeName(layout.name));
    NRBF_CHECK(CheckText(layout.name, "a class name"));
    NRBF_CHECK(CheckText(layout.library, "a library name"));
    for (const MemberInfo& m : layout.members) {
      NRBF_CHECK(CheckText(m.name, "a member name"));
      NRBF_CHECK(CheckMemberType(m.type));
      // Pushed in member order, so plain_index[l][m] belongs to layout.members[m].
      plain_index[l].push_back(PlainIndex(m.type));
    }
  }
  if (!graph.Contains(graph.root)) return Fail("the root is not a node of the graph");
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    const auto& content = graph.nodes[i].content;
    // Spelled out only for a refusal: most graphs pass.
    auto where = [i] { return "node " + std::to_string(i) + ": "; };
    if (const auto* c = std::get_if<ClassNode>(&content)) {
      // Must come before the index is used on graph.layouts and plain_index.
      if (c->layout >= graph.layouts.size()) return Fail(where() + "class without a layout");
      const ClassLayout& layout = graph.layouts[c->layout];
      // Equal counts let one index run over the values, the members and the plain table.
      if (c->values.size() != layout.members.size()) return Fail(where() + layout.name + " has the wrong number of values");
      const std::vector<std::size_t>& plain = plain_index[c->layout];
      for (std::size_t m = 0; m < c->values.size(); ++m) {
        // A matching index proves the exact type: an Int32 member holding an int32 is done here,
        // while one holding an int64 (index 9) goes on and is refused.
        if (plain[m] != 0 && c->values[m].index() == plain[m]) continue;
        auto s = CheckSlotValue(graph, layout.members[m].type, c->values[m]);
        // Null and references pass through unchanged, since CheckPrimitive looks only at chars,
        // decimals and dates.
        if (s) s = CheckPrimitive(c->values[m]);
        if (!s) return Fail(where() + layout.name + "." + layout.members[m].name + ": " + s.error().reason);
      }
    } else if (const auto* str = std::get_if<StringNode>(&content)) {
      if (!IsValidText(str->text)) return Fail(where() + "a string is not valid UTF-8");
    } else if (const ArrayNode* a = graph.nodes[i].AsArray()) {
      if (auto s = CheckArrayShape(*a); !s) return Fail(where() + s.error().reason);
      NRBF_CHECK(CheckMemberType(a->element_type));
      const bool char_array = a->element_type.kind == BinaryType::Primitive && a->element_type.primitive == PrimitiveType::Char;
      const std::size_t plain = PlainIndex(a->element_type);
      for (const ArrayEntry& e : a->entries) {
        if (plain != 0 && e.value.index() == plain) continue;
        auto s = CheckSlotValue(graph, a->element_type, e.value);
        // A null element is expressed by leaving its index out of the entries, so a stored one is
        // refused even where the slot accepts null.
        if (s && IsNull(e.value)) s = Fail("a null stored as an element");
        // CheckPrimitive would refuse each half of a valid surrogate pair, so char arrays are
        // checked as a sequence after the loop instead.
        if (s && !char_array) s = CheckPrimitive(e.value);
        if (!s) return Fail(where() + "element " + std::to_string(e.index) + ": " + s.error().reason);
      }
      if (char_array) NRBF_CHECK(CheckCharSequence(*a));
    }
  }
  return {};
}

}  // namespace engine::nrbf
