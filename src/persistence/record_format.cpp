/*
 * Converts the four player records to and from the .NET binary serialization format (NRBF). For
 * writing, GraphWriter lays a record out as a graph of objects, arrays and collections, which is
 * checked and then turned into bytes. For reading, the bytes become a graph, and ReadObject and
 * the ReadValue overloads walk it recursively along each record's field list, stopping at the
 * first mismatch with a message that says where it is. The skill map differs in both directions:
 * its root is a dictionary and not a record object.
 */
#include "persistence/record_format.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "data/record_fields.h"
#include "platform/nrbf/builder.h"
#include "platform/nrbf/class_view.h"
#include "platform/nrbf/collections.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"

namespace dotori {
namespace {

using engine::nrbf::ClassType;
using engine::nrbf::ClassView;
using engine::nrbf::Fail;
using engine::nrbf::Graph;
using engine::nrbf::GraphBuilder;
using engine::nrbf::MemberInfo;
using engine::nrbf::MemberType;
using engine::nrbf::NodeRef;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Status;
using engine::nrbf::Value;

// Container types are recognised by the start of their name. What follows the double bracket names
// the type arguments, and these are not compared; the entries are checked one by one as they are
// read.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[[";

// Names a record class as a member type. The library must be the one ClassOf passes to
// DefineClass, or the declared member type and the class would not match.
MemberType RecordType(std::string_view record_name) {
  return MemberType::Class(std::string(record_name), std::string(kRecordLibrary));
}

MemberType Int32Type() { return MemberType::Of(PrimitiveType::Int32); }

// The declared type of a saved member, from the member's C++ type.
template <class T>
struct WireType;
// The primary template has no body, so a record field of a type without a specialization here
// stops the build.
template <>
struct WireType<std::int32_t> {
  static MemberType Get() { return Int32Type(); }
};
template <>
struct WireType<std::int64_t> {
  static MemberType Get() { return MemberType::Of(PrimitiveType::Int64); }
};
template <>
struct WireType<bool> {
  static MemberType Get() { return MemberType::Of(PrimitiveType::Boolean); }
};
template <>
struct WireType<std::string> {
  static MemberType Get() { return MemberType::String(); }
};
template <>
struct WireType<std::array<std::int32_t, 3>> {
  static MemberType Get() { return MemberType::ArrayOf(PrimitiveType::Int32); }
};
// Declared exactly like the plain array above, so a field can change between the two types without
// changing the stream.
template <>
struct WireType<SharedIntArray3> {
  static MemberType Get() { return MemberType::ArrayOf(PrimitiveType::Int32); }
};
// An optional record is declared as the record class itself; an empty one is a null reference.
template <class R>
struct WireType<std::optional<R>> {
  static MemberType Get() { return RecordType(R::kRecordName); }
};
template <class R>
struct WireType<std::vector<R>> {
  static MemberType Get() { return GraphBuilder::ListType(RecordType(R::kRecordName)); }
};
template <class R>
struct WireType<OrderedMap<std::int32_t, R>> {
  static MemberType Get() { return GraphBuilder::DictionaryType(Int32Type(), RecordType(R::kRecordName)); }
};

// At least as many objects as a record's graph holds (every text counted, though equal texts
// share one), so that the builder can make room for all of them at once.
std::size_t ObjectsOf(std::int32_t) { return 0; }
std::size_t ObjectsOf(std::int64_t) { return 0; }
std::size_t ObjectsOf(bool) { return 0; }
std::size_t ObjectsOf(const std::string&) { return 1; }
std::size_t ObjectsOf(const std::array<std::int32_t, 3>&) { return 1; }
std::size_t ObjectsOf(const SharedIntArray3&) { return 1; }
// Declared ahead because the container overloads call it for their elements, while it calls them
// for a record's own fields.
template <SavedRecord R>
std::size_t ObjectsOf(const R& record);
template <class R>
std::size_t ObjectsOf(const std::optional<R>& v) {
  // An empty optional is written as null and takes no object.
  return v ? ObjectsOf(*v) : 0;
}
template <class R>
std::size_t ObjectsOf(const std::vector<R>& list) {
  std::size_t n = 2;  // the list and its backing array
  // A list of 3 records with one text each counts 2 + 3 × (1 + 1) = 8.
  for (const R& record : list) n += ObjectsOf(record);
  return n;
}
template <class R>
std::size_t ObjectsOf(const OrderedMap<std::int32_t, R>& map) {
  std::size_t n = 3;  // the dictionary, its comparer and its pair array
  // Each entry takes a pair object besides its record: two records without texts or arrays give 3
  // + 2 × (1 + 1) = 7.
  for (const auto& [code, record] : map) n += 1 + ObjectsOf(record);
  return n;
}
template <SavedRecord R>
std::size_t ObjectsOf(const R& record) {
  // One for the record itself; numbers and flags sit inside it and add 0.
  std::size_t n = 1;
  ForEachField(record, [&n](const auto&, const auto& value) { n += ObjectsOf(value); });
  return n;
}

// Lays records out as a graph for the writer; each record class is declared once.
class GraphWriter {
 public:
  explicit GraphWriter(std::size_t objects) { builder_.Reserve(objects); }

  // Adds the objects a record's fields refer to, then the record's own object. Nested records come
  // back here through ValueOf. Values are matched to members by position, so ForEachField must
  // visit the fields in the order in which ClassOf lists them.
  template <SavedRecord R>
  NodeRef Object(const R& record) {
    const ClassType type = ClassOf<R>();
    std::vector<Value> values(FieldCount<R>());
    std::size_t i = 0;
    ForEachField(record, [&](const auto&, const auto& value) { values[i++] = ValueOf(value); });
    return builder_.AddObject(type, std::move(values));
  }

  // Serves both the skill map at the root and maps held in a record's field. The record objects
  // are added while the entries are gathered, so the dictionary is built last, from references to
  // them, in the map's own iteration order.
  template <class R>
  NodeRef Map(const OrderedMap<std::int32_t, R>& map) {
    std::vector<std::pair<Value, Value>> entries;
    entries.reserve(map.size());
    for (const auto& [code, record] : map) entries.emplace_back(Value{code}, Value{Object(record)});
    return builder_.AddDictionary(Int32Type(), RecordType(R::kRecordName), entries);
  }

  // The builder can refuse the graph; its error is then returned and no bytes are written.
  SaveResult<std::vector<std::uint8_t>> Finish(NodeRef root) {
    NRBF_ASSIGN(engine::nrbf::CheckedGraph graph, builder_.BuildChecked(root));
    return engine::nrbf::WriteGraph(graph);
  }

 private:
  template <SavedRecord R>
  ClassType ClassOf() {
    // Later records of the same type reuse the first definition and so share one layout. On
    // reading, that lets the member order be judged once per layout instead of once per object.
    auto it = classes_.find(R::kRecordName);
    if (it != classes_.end()) return it->second;
    std::vector<MemberInfo> members;
    members.reserve(FieldCount<R>());
    // Expands over the tuple of field descriptors, taking the name from the descriptor and the
    // declared type from its value_type. A nested record's class is only named here; its
    // definition follows when the first object of it is added.
    std::apply(
        [&](const auto&... field) {
          (members.push_back(
               {std::string(field.name), WireType<typename std::decay_t<decltype(field)>::value_type>::Get()}),
           ...);
        },
        R::Fields());
    const ClassType type = builder_.DefineClass(std::string(R::kRecordName), std::string(kRecordLibrary), std::move(members));
    classes_.emplace(R::kRecordName, type);
    return type;
  }

  Value ValueOf(std::int32_t v) { return v; }
  Value ValueOf(std::int64_t v) { return v; }
  Value ValueOf(bool v) { return v; }
  // Equal texts are one string object, as the catalog's shared texts are in .NET.
  Value ValueOf(const std::string& v) { return builder_.SharedString(v); }
  Value ValueOf(const std::array<std::int32_t, 3>& v) { return builder_.AddInt32Array(v); }
  Value ValueOf(const SharedIntArray3& v) { return builder_.AddInt32Array(v.values()); }
  template <class R>
  Value ValueOf(const std::optional<R>& v) {
    // The empty Value is a null, which ReadValue turns back into an empty optional.
    return v ? Value{Object(*v)} : Value{};
  }
  template <class R>
  Value ValueOf(const std::vector<R>& list) {
    std::vector<Value> items;
    items.reserve(list.size());
    for (const R& record : list) items.emplace_back(Object(record));
    return builder_.AddList(RecordType(R::kRecordName), items);
  }
  template <class R>
  Value ValueOf(const OrderedMap<std::int32_t, R>& map) {
    return Map(map);
  }

  GraphBuilder builder_;
  std::map<std::string_view, ClassType> classes_;
};

// True for "PlayerData", "Game.PlayerData" or "Outer+PlayerData" when simple is "PlayerData"
// (a simple name holds neither '.' nor '+').
bool HasSimpleName(std::string_view name, std::string_view simple) {
  if (!name.ends_with(simple)) return false;
  // For "MyPlayerData" against "PlayerData" the cut is 12 - 10 = 2 and name[1] is 'y', so the name
  // is refused; matching the ending alone would accept it.
  const std::size_t cut = name.size() - simple.size();
  return cut == 0 || name[cut - 1] == '.' || name[cut - 1] == '+';
}

// substr stops at the end of a shorter text, which then compares unequal without a read past its
// end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The graph being read, and what was learnt about its layouts on the way.
struct Reading {
  // Each layout starts as kNotLookedAt; InDeclaredOrder settles it as one of the other two, and it
  // stays that way for the rest of the read.
  enum class Order : std::uint8_t { kNotLookedAt, kDeclared, kOther };

  // The graph is held by reference and must outlive this object. There is one entry per layout, so
  // a layout index can be used directly.
  explicit Reading(const Graph& g) : graph(g), member_order(g.layouts.size(), Order::kNotLookedAt) {}

  const Graph& graph;
  // Per layout: whether its members carry the record's names in the record's order, so that
  // each object's values can be taken by position without comparing names.
  std::vector<Order> member_order;
};

// One member being read: where it is, for the value's checks and the messages.
struct Member {
  // Holds references and a view, so a Member must not outlive the ClassView it was made from;
  // ReadObject makes one for each field and drops it straight after.
  Reading& reading;
  const ClassView& view;
  std::string_view name;

  const Graph& graph() const { return reading.graph; }
  std::string Where() const { return view.Where(name); }
  engine::nrbf::Error WrongType(const Value& v, std::string_view expected) const {
    return Fail(Where() + " is " + engine::nrbf::DescribeValue(graph(), v) + ", not " + std::string(expected));
  }
};

// Whether the layout's members are the record's, in the record's order (as in every stream the
// game writes); looked at once per layout.
template <SavedRecord R>
bool InDeclaredOrder(Reading& reading, std::uint32_t layout_index) {
  // A reference into the cache, so that assigning to it keeps the answer. The answer is stored per
  // layout and not per record type, which works because ReadObject has already matched the
  // layout's class name to R.
  Reading::Order& known = reading.member_order[layout_index];
  if (known == Reading::Order::kNotLookedAt) {
    const auto& members = reading.graph.layouts[layout_index].members;
    constexpr auto names = FieldNames<R>();
    // Comparing the sizes first keeps members[i] in range in the loop.
    bool same = members.size() == names.size();
    for (std::size_t i = 0; same && i < names.size(); ++i) same = members[i].name == names[i];
    known = same ? Reading::Order::kDeclared : Reading::Order::kOther;
  }
  return known == Reading::Order::kDeclared;
}

// The member's value, found by name.
SaveResult<const Value*> MemberValue(const ClassView& view, const engine::nrbf::ClassNode& object, std::string_view name) {
  // Used when a layout's order differs from the record's. ReadObject has already compared the
  // member counts, so a name that is not found means the stream has some other member in its
  // place.
  const auto found = view.layout().Find(name);
  if (!found) return Fail(view.type_name() + " has no member " + std::string(name));
  return &object.values[*found];
}

// Declared ahead because the ReadValue overloads for optionals, lists and maps call it, and it
// calls ReadValue for each field.
template <SavedRecord R>
SaveResult<R> ReadObject(Reading& reading, NodeRef node);

template <class T>
Status ReadPrimitive(const Member& m, const Value& v, T& out, std::string_view type) {
  // The stored type must match exactly: an Int64 found where an Int32 is expected is an error,
  // even if its number would fit.
  if (const T* p = std::get_if<T>(&v)) {
    out = *p;
    return {};
  }
  return m.WrongType(v, type);
}

Status ReadValue(const Member& m, const Value& v, std::int32_t& out) { return ReadPrimitive(m, v, out, "Int32"); }
Status ReadValue(const Member& m, const Value& v, std::int64_t& out) { return ReadPrimitive(m, v, out, "Int64"); }
Status ReadValue(const Member& m, const Value& v, bool& out) { return ReadPrimitive(m, v, out, "Boolean"); }

// A null text reads as empty: the records never tell the two apart.
Status ReadValue(const Member& m, const Value& v, std::string& out) {
  if (engine::nrbf::IsNull(v)) {
    out.clear();
    return {};
  }
  // A value that is no reference, or refers to something other than a string, drops through to the
  // type error at the end.
  if (const NodeRef* n = engine::nrbf::AsNode(v)) {
    if (const auto* text = m.graph().AsString(*n)) {
      out = text->text;
      return {};
    }
  }
  return m.WrongType(v, "a string");
}

using ThreeInts = std::array<std::int32_t, 3>;

// The int[3] as the game writes it: three Int32 elements stored in order.
bool ReadPlainThreeInts(const engine::nrbf::ArrayNode& array, ThreeInts& out) {
  // Anything but one dimension of length 3 with entries 0, 1 and 2 in turn gives false, and the
  // caller takes the general route. The output may be partly filled by then, so it must not be
  // used after false.
  if (array.lengths.size() != 1 || array.lengths[0] != 3 || array.entries.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* value = std::get_if<std::int32_t>(&array.entries[i].value);
    if (value == nullptr || array.entries[i].index != i) return false;
    out[i] = *value;
  }
  return true;
}

Status ReadValue(const Member& m, const Value& v, ThreeInts& out) {
  const NodeRef* n = engine::nrbf::AsNode(v);
  const engine::nrbf::ArrayNode* plain = n == nullptr ? nullptr : m.graph().AsArray(*n);
  if (plain == nullptr) return m.WrongType(v, "an int[]");
  // The usual form is taken directly. Other arrays go through ArrayView, which either yields the
  // Int32 elements or gives a reason why it cannot.
  if (ReadPlainThreeInts(*plain, out)) return {};
  NRBF_ASSIGN(engine::nrbf::ArrayView array, engine::nrbf::ArrayView::Of(m.graph(), *n));
  // Must come before the elements are taken, because indexes 0 to 2 are used below without a
  // further check.
  if (array.Length() != 3) return Fail(m.Where() + " holds " + std::to_string(array.Length()) + " values, not 3");
  auto values = array.Int32Elements();
  if (!values) return Fail(m.Where() + ": " + values.error().reason);
  out = ThreeInts{(*values)[0], (*values)[1], (*values)[2]};
  return {};
}

Status ReadValue(const Member& m, const Value& v, SharedIntArray3& out) {
  // Read into a plain array first and assigned whole, so a failed read leaves the shared array as
  // it was.
  ThreeInts values{};
  NRBF_CHECK(ReadValue(m, v, values));
  out = values;
  return {};
}

template <class R>
Status ReadValue(const Member& m, const Value& v, std::optional<R>& out) {
  if (engine::nrbf::IsNull(v)) {
    out.reset();
    return {};
  }
  const NodeRef* n = engine::nrbf::AsNode(v);
  // Checked before ReadObject so that the message can name the member; ReadObject then checks
  // which class it is.
  if (n == nullptr || m.graph().AsClass(*n) == nullptr) return m.WrongType(v, "a class object");
  auto record = ReadObject<R>(m.reading, *n);
  // Each level puts its own place in front of the inner reason, so a message from deep inside
  // reads from the outermost member inwards.
  if (!record) return Fail(m.Where() + ": " + record.error().reason);
  out = std::move(record).value();
  return {};
}

// The container object a member refers to; null is refused, since the game always has one.
SaveResult<NodeRef> Container(const Member& m, const Value& v, std::string_view prefix) {
  if (engine::nrbf::IsNull(v)) return Fail(m.Where() + " is null");
  const NodeRef* n = engine::nrbf::AsNode(v);
  const engine::nrbf::ClassNode* object = n == nullptr ? nullptr : m.graph().AsClass(*n);
  if (object == nullptr) return m.WrongType(v, "a class object");
  const std::string& type = m.graph().LayoutOf(*object).name;
  if (!StartsWith(type, prefix)) {
    // Removing the last 2 characters of the prefix drops the double bracket, so the message names
    // just the generic type.
    return Fail(m.Where() + " is class " + type + ", not " + std::string(prefix.substr(0, prefix.size() - 2)));
  }
  return *n;
}

template <class R>
Status ReadValue(const Member& m, const Value& v, std::vector<R>& out) {
  NRBF_ASSIGN(NodeRef list, Container(m, v, kListPrefix));
  auto read = engine::nrbf::ReadList(m.graph(), list);
  if (!read) return Fail(m.Where() + ": " + read.error().reason);
  const std::vector<Value>& items = read->items;
  // Checked before reserve, so an excessive count is refused before room is made for the records.
  if (items.size() > kMaxContainerEntries) {
    return Fail(m.Where() + " holds " + std::to_string(items.size()) + " entries, more than a save can");
  }
  out.clear();
  out.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A lambda, so that the text is put together only when an entry fails and not for each entry
    // of a long list.
    auto where = [&] { return m.Where() + "[" + std::to_string(i) + "]"; };
    const NodeRef* node = engine::nrbf::AsNode(items[i]);
    if (!node) {
      return Fail(where() + " is " + engine::nrbf::DescribeValue(m.graph(), items[i]) + ", not a " + std::string(R::kRecordName));
    }
    auto record = ReadObject<R>(m.reading, *node);
    if (!record) return Fail(where() + ": " + record.error().reason);
    out.push_back(std::move(record).value());
  }
  return {};
}

// Reads a dictionary either from a field or from the root of the stream. The caller passes the
// place as text, because a root dictionary has no Member that could describe it.
template <class R>
SaveResult<OrderedMap<std::int32_t, R>> ReadMap(Reading& reading, NodeRef node, const std::string& where) {
  const Graph& graph = reading.graph;
  NRBF_ASSIGN(ClassView dictionary, ClassView::Of(graph, node));
  // Container has already made this check for a map in a field, but the root skill map comes here
  // without it.
  if (!StartsWith(dictionary.type_name(), kDictionaryPrefix)) {
    return Fail(where + " is class " + dictionary.type_name() + ", not a Dictionary");
  }
  auto read = engine::nrbf::ReadDictionary(graph, node);
  if (!read) return Fail(where + ": " + read.error().reason);
  const auto& entries = read->entries;
  if (entries.size() > kMaxContainerEntries) {
    return Fail(where + " holds " + std::to_string(entries.size()) + " entries, more than a save can");
  }
  OrderedMap<std::int32_t, R> map;
  for (const auto& [key, value] : entries) {
    // Keys must be Int32 exactly, and the check comes first because the messages for the entry's
    // record quote the code.
    const auto* code = std::get_if<std::int32_t>(&key);
    if (!code) return Fail(where + ": a key is " + engine::nrbf::DescribeValue(graph, key) + ", not Int32");
    auto entry = [&] { return where + "[" + std::to_string(*code) + "]"; };
    const NodeRef* record_node = engine::nrbf::AsNode(value);
    if (!record_node) return Fail(entry() + " is " + engine::nrbf::DescribeValue(graph, value) + ", not a " + std::string(R::kRecordName));
    auto record = ReadObject<R>(reading, *record_node);
    if (!record) return Fail(entry() + ": " + record.error().reason);
    map.Add(*code, std::move(record).value());
  }
  return map;
}

template <class R>
Status ReadValue(const Member& m, const Value& v, OrderedMap<std::int32_t, R>& out) {
  NRBF_ASSIGN(NodeRef dictionary, Container(m, v, kDictionaryPrefix));
  NRBF_ASSIGN(out, ReadMap<R>(m.reading, dictionary, m.Where()));
  return {};
}

// Checks the class name and the member count before touching a value, then goes through the
// record's own fields, not the stream's. The caller gets a complete record or the first error,
// never a half-filled record.
template <SavedRecord R>
SaveResult<R> ReadObject(Reading& reading, NodeRef node) {
  const Graph& graph = reading.graph;
  auto view = ClassView::Of(graph, node);
  if (!view) {
    // Contains is asked before the node is indexed, so a reference to an object the graph lacks is
    // described as a missing object.
    return Fail("expected a " + std::string(R::kRecordName) + " object, found a " +
                std::string(graph.Contains(node) ? engine::nrbf::KindName(graph.nodes[node.index]) : "missing object"));
  }
  // The namespace or outer class in the stream may differ; the simple name may not.
  if (!HasSimpleName(view->type_name(), R::kRecordName)) {
    return Fail("expected a " + std::string(R::kRecordName) + " object, found class " + view->type_name());
  }
  const std::size_t members = view->layout().members.size();
  // An extra member is refused as firmly as a lacking one. Equal counts also keep the position
  // below in range when values are taken in order.
  if (members != FieldCount<R>()) {
    return Fail(view->type_name() + " has " + std::to_string(members) + " members, not " + std::to_string(FieldCount<R>()));
  }
  const engine::nrbf::ClassNode& object = *graph.AsClass(node);
  const bool in_order = InDeclaredOrder<R>(reading, object.layout);
  R record;
  Status status;
  std::size_t position = 0;
  ForEachField(record, [&](const auto& field, auto& out) {
    // ForEachField has no early exit, so after an error the remaining fields are skipped here and
    // the first reason is kept.
    if (!status) return;
    const Member member{reading, *view, field.name};
    if (in_order) {
      // Assigned only on a failure, which spares moving an empty Status for every member.
      if (Status read = ReadValue(member, object.values[position++], out); !read) status = std::move(read);
      return;
    }
    auto value = MemberValue(*view, object, field.name);
    status = value ? ReadValue(member, **value, out) : Status(value.error());
  });
  if (!status) return status.error();
  return record;
}

SaveResult<Graph> ReadStream(std::span<const std::uint8_t> bytes) {
  auto graph = engine::nrbf::ReadGraph(bytes);
  if (!graph) return Fail("not a readable record stream: " + graph.error().Describe());
  return graph;
}

}  // namespace

// Counts the objects before building, so that the builder reserves room once. The SkillMap branch
// is chosen at compile time, since a map has no field list for Object to walk.
template <class Record>
SaveResult<std::vector<std::uint8_t>> WriteRecordBytes(const Record& record) {
  GraphWriter writer(ObjectsOf(record));
  NodeRef root;
  if constexpr (std::is_same_v<Record, SkillMap>) {
    root = writer.Map(record);
  } else {
    root = writer.Object(record);
  }
  return writer.Finish(root);
}

template <class Record>
SaveResult<Record> ReadRecordBytes(std::span<const std::uint8_t> bytes) {
  NRBF_ASSIGN(Graph graph, ReadStream(bytes));
  if constexpr (std::is_same_v<Record, SkillMap>) {
    // Checked here so that a root of another kind gets a message naming what was found instead.
    if (!graph.AsClass(graph.root)) return Fail("expected a skill Dictionary, found a " + std::string(engine::nrbf::KindName(graph.nodes[graph.root.index])));
    Reading reading(graph);
    // The last argument is the place name that messages begin with, as in skill_data[7] for the
    // entry with code 7.
    return ReadMap<SkillData>(reading, graph.root, "skill_data");
  } else {
    Reading reading(graph);
    return ReadObject<Record>(reading, graph.root);
  }
}

// The template bodies are visible in this source alone, so other sources can link against just the
// types listed here. A further record type needs its own pair of lines, one for writing and one
// for reading.
template SaveResult<std::vector<std::uint8_t>> WriteRecordBytes<PlayerData>(const PlayerData&);
template SaveResult<std::vector<std::uint8_t>> WriteRecordBytes<InventoryData>(const InventoryData&);
template SaveResult<std::vector<std::uint8_t>> WriteRecordBytes<RecordData>(const RecordData&);
template SaveResult<std::vector<std::uint8_t>> WriteRecordBytes<SkillMap>(const SkillMap&);
template SaveResult<PlayerData> ReadRecordBytes<PlayerData>(std::span<const std::uint8_t>);
template SaveResult<InventoryData> ReadRecordBytes<InventoryData>(std::span<const std::uint8_t>);
template SaveResult<RecordData> ReadRecordBytes<RecordData>(std::span<const std::uint8_t>);
template SaveResult<SkillMap> ReadRecordBytes<SkillMap>(std::span<const std::uint8_t>);

}  // namespace dotori
