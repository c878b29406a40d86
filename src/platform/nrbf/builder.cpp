#include "platform/nrbf/builder.h"

#include <algorithm>

#include "platform/nrbf/dotnet_names.h"
#include "platform/nrbf/type_names.h"

namespace engine::nrbf {

// Each call adds a layout, even for a name already defined; SystemClass is the one that reuses
// them.
ClassType GraphBuilder::DefineClass(std::string name, std::string library, std::vector<MemberInfo> members) {
  graph_.layouts.push_back({std::move(name), std::move(library), std::move(members)});
  return {static_cast<std::uint32_t>(graph_.layouts.size() - 1)};
}

NodeRef GraphBuilder::AddObject(ClassType type, std::vector<Value> values) {
  if (type.layout >= graph_.layouts.size()) {
    Note("an object of an undefined class");
    // An empty string node takes the object's place, so the caller still gets an index that
    // exists.
    return Add({0, StringNode{}});
  }
  const ClassLayout& layout = graph_.layouts[type.layout];
  if (values.size() != layout.members.size()) {
    Note(layout.name + " needs " + std::to_string(layout.members.size()) + " values, got " + std::to_string(values.size()));
    // Cut or filled to the member count, because SetMember indexes values by the member's position
    // in the layout.
    values.resize(layout.members.size());
  }
  // The size before the append is the index the new node will get.
  const NodeRef node{static_cast<std::uint32_t>(graph_.nodes.size())};
  graph_.nodes.emplace_back().content.emplace<ClassNode>(
      ClassNode{type.layout, std::pmr::vector<Value>(values.begin(), values.end(), graph_.arena.Get()), false});
  return node;
}

// Lets an object point to a node added after it, which is how a cycle is closed. Structs are
// ClassNodes too and can be set the same way.
void GraphBuilder::SetMember(NodeRef object, std::string_view member, Value value) {
  auto* c = object.index < graph_.nodes.size() ? std::get_if<ClassNode>(&graph_.nodes[object.index].content) : nullptr;
  if (!c) return Note("a member set on something that is not an object");
  auto i = graph_.layouts[c->layout].Find(member);
  if (!i) return Note(graph_.layouts[c->layout].name + " has no member " + std::string(member));
  c->values[*i] = std::move(value);
}

NodeRef GraphBuilder::AddStruct(ClassType type, std::vector<Value> values) {
  const NodeRef node = AddObject(type, std::move(values));
  // The test fails only for the string that AddObject leaves for an undefined class; that node has
  // no flag to set.
  if (auto* c = std::get_if<ClassNode>(&graph_.nodes[node.index].content)) c->is_value_type = true;
  return node;
}

NodeRef GraphBuilder::AddString(std::string text) { return Add({0, StringNode{std::move(text)}}); }

// Equal texts given here end up as references to one node, while AddString makes a separate node
// each time. The two do not mix: a text added through AddString is not found here.
NodeRef GraphBuilder::SharedString(const std::string& text) {
  auto it = shared_strings_.find(text);
  if (it != shared_strings_.end()) return it->second;
  const NodeRef node = AddString(text);
  shared_strings_.emplace(text, node);
  return node;
}

NodeRef GraphBuilder::AddArray(MemberType element, std::span<const Value> elements) {
  ArrayNode a;
  a.array_type = IsArrayType(element) ? BinaryArrayType::Jagged : BinaryArrayType::Single;
  a.lengths = {static_cast<std::int32_t>(elements.size())};
  a.lower_bounds = {0};
  a.element_type = std::move(element);
  a.entries.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // Nulls are left out and the others keep their positions: {x, null, y} gives length 3 with
    // entries at 0 and 2.
    if (!IsNull(elements[i])) a.entries.push_back({static_cast<std::uint32_t>(i), elements[i]});
  }
  return Add({0, ArrayBox(std::move(a))});
}

NodeRef GraphBuilder::AddInt32Array(std::span<const std::int32_t> elements) {
  const NodeRef node{static_cast<std::uint32_t>(graph_.nodes.size())};
  // Made in place: a save holds hundreds of these.
  ArrayNode& a = graph_.nodes.emplace_back().MakeArray();
  a.lengths.push_back(static_cast<std::int32_t>(elements.size()));
  a.lower_bounds.push_back(0);
  a.element_type.kind = BinaryType::Primitive;
  a.element_type.primitive = PrimitiveType::Int32;
  a.entries.resize(elements.size());
  // Every element gets an entry, zeros included, so entry i is always element i.
  for (std::size_t i = 0; i < elements.size(); ++i) a.entries[i] = {static_cast<std::uint32_t>(i), elements[i]};
  return node;
}

NodeRef GraphBuilder::AddArrayNode(ArrayNode array) { return Add({0, ArrayBox(std::move(array))}); }

NodeRef GraphBuilder::AddList(const MemberType& element, std::span<const Value> items, ListShape shape) {
  const auto count = static_cast<std::int32_t>(items.size());
  // Without a given shape, the list looks as if its items had been added one by one: the capacity
  // follows from the count, and the version equals it.
  const std::int32_t capacity = shape.capacity.value_or(dotnet::ListCapacityAfterAdds(count));
  const std::int32_t version = shape.version.value_or(count);
  if (capacity < count) Note("a list's capacity is below its size");

  NodeRef backing;
  const std::string key = element.Describe();
  // Lists of capacity 0 with the same element type share one backing array; a list with spare
  // capacity gets its own even when it holds no items.
  if (capacity == 0 && empty_arrays_.count(key)) {
    backing = empty_arrays_[key];
  } else {
    std::vector<Value> slots(items.begin(), items.end());
    // Three Int32 items with capacity 4 get a fourth slot from ZeroOf, while _size stays 3. The
    // max keeps a capacity that is too small from cutting items off.
    slots.resize(static_cast<std::size_t>(std::max(capacity, count)),
                 element.kind == BinaryType::Primitive ? ZeroOf(element.primitive) : Value{});
    backing = AddArray(element, slots);
    if (capacity == 0) empty_arrays_[key] = backing;
  }
  const ClassType list = SystemClass(dotnet::ListTypeName(element),
                                     {{"_items", dotnet::ArrayTypeOf(element)},
                                      {"_size", MemberType::Of(PrimitiveType::Int32)},
                                      {"_version", MemberType::Of(PrimitiveType::Int32)}});
  return AddObject(list, {backing, count, version});
}

NodeRef GraphBuilder::AddDictionary(const MemberType& key, const MemberType& value,
                                    std::span<const std::pair<Value, Value>> entries, DictionaryShape shape) {
  const auto count = static_cast<std::int32_t>(entries.size());
  const std::int32_t hash_size = shape.hash_size.value_or(dotnet::DictionaryHashSizeAfterAdds(shape.initial_capacity, count));
  const std::int32_t version = shape.version.value_or(count);
  if (hash_size == 0 && count > 0) Note("a dictionary with entries needs a hash size");

  const std::string comparer_name = dotnet::EqualityComparerTypeName(key);
  // One comparer object serves all dictionaries of the graph whose key type gives the same
  // comparer name.
  auto comparer = comparers_.find(comparer_name);
  if (comparer == comparers_.end()) {
    comparer = comparers_.emplace(comparer_name, AddObject(SystemClass(comparer_name, {}), {})).first;
  }
  const std::string pair_name = dotnet::KeyValuePairTypeName(key, value);
  std::vector<MemberInfo> members = {{"Version", MemberType::Of(PrimitiveType::Int32)},
                                     {"Comparer", MemberType::SystemClass(comparer_name)},
                                     {"HashSize", MemberType::Of(PrimitiveType::Int32)}};
  std::vector<Value> values = {version, comparer->second, hash_size};
  // A hash size of 0 leaves the KeyValuePairs member out altogether, so the class has three
  // members instead of four. With any other hash size the array is written even when there are no
  // entries.
  if (hash_size != 0) {
    const ClassType pair = SystemClass(pair_name, {{"key", key}, {"value", value}});
    std::vector<Value> pairs;
    for (const auto& [k, v] : entries) pairs.push_back(AddStruct(pair, {k, v}));
    members.push_back({"KeyValuePairs", MemberType::SystemClass(pair_name + "[]")});
    values.push_back(AddArray(MemberType::SystemClass(pair_name), pairs));
  }
  return AddObject(SystemClass(dotnet::DictionaryTypeName(key, value), std::move(members)), std::move(values));
}

MemberType GraphBuilder::ListType(const MemberType& element) {
  return MemberType::SystemClass(dotnet::ListTypeName(element));
}

MemberType GraphBuilder::DictionaryType(const MemberType& key, const MemberType& value) {
  return MemberType::SystemClass(dotnet::DictionaryTypeName(key, value));
}

Result<Graph> GraphBuilder::Build(NodeRef root) {
  NRBF_ASSIGN(CheckedGraph checked, BuildChecked(root));
  return std::move(checked).Release();
}

Result<CheckedGraph> GraphBuilder::BuildChecked(NodeRef root) {
  if (fault_) return Fail(*fault_);
  graph_.root = root;
  return CheckedGraph::Check(std::move(graph_));
}

NodeRef GraphBuilder::Add(Node node) {
  graph_.nodes.push_back(std::move(node));
  return {static_cast<std::uint32_t>(graph_.nodes.size() - 1)};
}

ClassType GraphBuilder::SystemClass(const std::string& name, std::vector<MemberInfo> members) {
  // The member count is part of the key because one dictionary type can appear with three members
  // or with four, and each needs its own layout. On a hit the members passed in are ignored, so
  // the same name and count must mean the same members.
  const std::string key = name + '#' + std::to_string(members.size());
  auto it = system_classes_.find(key);
  if (it != system_classes_.end()) return it->second;
  const ClassType type = DefineClass(name, "", std::move(members));
  system_classes_.emplace(key, type);
  return type;
}

void GraphBuilder::Note(std::string fault) {
  // Later faults may only follow from the first, so the first is the one kept.
  if (!fault_) fault_ = std::move(fault);
}

}  // namespace engine::nrbf
