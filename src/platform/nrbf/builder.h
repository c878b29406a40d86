#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/nrbf/checked_graph.h"
#include "platform/nrbf/graph.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf {

// A class declared for the builder: its position among the graph's layouts.
struct ClassType {
  std::uint32_t layout = 0;
};

// How a List<T> looked in .NET: the backing array's length and the modification counter.
// Left empty they are what a new list filled by Add gives (capacity 0, 4, 8, 16...; version =
// number of items).
struct ListShape {
  std::optional<std::int32_t> capacity = std::nullopt;
  std::optional<std::int32_t> version = std::nullopt;
};

// How a Dictionary<K,V> looked: the capacity it was created with, and optionally its exact
// version and bucket count. By default these follow `new Dictionary(capacity)` and one Add per
// entry.
struct DictionaryShape {
  std::int32_t initial_capacity = 0;
  std::optional<std::int32_t> version = std::nullopt;
  std::optional<std::int32_t> hash_size = std::nullopt;
};

// Describes a graph in code: classes with their members in declared order, objects of them,
// strings, arrays, and .NET's List and Dictionary with the layout .NET gives them. Faults
// (a wrong number of values, a value that does not fit its member) are collected and reported
// by Build, so a whole record can be described without checking each step.
class GraphBuilder {
 public:
  // Room for this many objects, when the caller knows about how many there will be.
  void Reserve(std::size_t objects) { graph_.nodes.reserve(objects); }

  // library "" means .NET's core library.
  ClassType DefineClass(std::string name, std::string library, std::vector<MemberInfo> members);

  // An object of a class; values in the order of its members. Null is Value{}.
  NodeRef AddObject(ClassType type, std::vector<Value> values);
  // Sets one member of an object added before, so that objects can refer to one another in
  // cycles.
  void SetMember(NodeRef object, std::string_view member, Value value);
  // The same for a .NET struct, which is written in place rather than referenced.
  NodeRef AddStruct(ClassType type, std::vector<Value> values);
  // A new string object each call, as distinct .NET string instances are.
  NodeRef AddString(std::string text);
  // One string object per text, as .NET shares interned literals.
  NodeRef SharedString(const std::string& text);

  // A zero-based one-dimensional array; null elements are simply left out.
  NodeRef AddArray(MemberType element, std::span<const Value> elements);
  NodeRef AddInt32Array(std::span<const std::int32_t> elements);
  // Any other shape (jagged, rectangular, with lower bounds), given whole.
  NodeRef AddArrayNode(ArrayNode array);

  // System.Collections.Generic.List`1[[T]] with _items, _size, _version. The unused tail of
  // the backing array is null, or zero for primitive T. Empty lists of one element type share
  // one empty backing array, as .NET's lists do.
  NodeRef AddList(const MemberType& element, std::span<const Value> items, ListShape shape = {});

  // System.Collections.Generic.Dictionary`2[[K],[V]] with Version, Comparer, HashSize and,
  // when HashSize is not 0, KeyValuePairs. Entries keep their order. All dictionaries with
  // one key type share one comparer object, as .NET's default comparers are single instances.
  NodeRef AddDictionary(const MemberType& key, const MemberType& value,
                        std::span<const std::pair<Value, Value>> entries, DictionaryShape shape = {});

  // The member types of fields that hold such containers.
  static MemberType ListType(const MemberType& element);
  static MemberType DictionaryType(const MemberType& key, const MemberType& value);

  // The graph with the given root, checked as the writer will check it.
  Result<Graph> Build(NodeRef root);
  // The same, kept checked so that WriteGraph need not check it again.
  Result<CheckedGraph> BuildChecked(NodeRef root);

 private:
  NodeRef Add(Node node);
  ClassType SystemClass(const std::string& name, std::vector<MemberInfo> members);
  void Note(std::string fault);

  Graph graph_;
  std::optional<std::string> fault_;
  std::unordered_map<std::string, NodeRef> shared_strings_;
  std::map<std::string, NodeRef> comparers_;
  std::map<std::string, NodeRef> empty_arrays_;
  std::map<std::string, ClassType> system_classes_;
};

}  // namespace engine::nrbf
