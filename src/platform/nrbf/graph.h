#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/nrbf/dimensions.h"
#include "platform/nrbf/member_type.h"
#include "platform/nrbf/values.h"

namespace engine::nrbf {

struct MemberInfo {
  std::string name;
  MemberType type;
  bool operator==(const MemberInfo&) const = default;
};

// A class as the stream describes it: full type name, library and members in declared order.
// An empty library means .NET's core library (the "System" records).
struct ClassLayout {
  std::string name;
  std::string library;
  std::vector<MemberInfo> members;

  bool operator==(const ClassLayout&) const = default;
  bool is_system() const { return library.empty(); }
  std::optional<std::size_t> Find(std::string_view member) const;
};

// An instance of a class. A value type (a .NET struct) is written in place in the slot that
// holds it rather than referenced.
struct ClassNode {
  std::uint32_t layout = 0;
  std::pmr::vector<Value> values;  // one per member of the layout
  bool is_value_type = false;
};

struct StringNode {
  std::string text;  // UTF-8
};

// One non-null element of an array, by its row-major position.
struct ArrayEntry {
  std::uint32_t index = 0;
  Value value;
};

// An array of any rank. Only non-null elements are stored, in rising index order, so a
// declared length costs nothing until elements arrive.
struct ArrayNode {
  BinaryArrayType array_type = BinaryArrayType::Single;
  Dimensions lengths;       // one per dimension
  Dimensions lower_bounds;  // one per dimension, zero unless an offset kind
  MemberType element_type;
  std::vector<ArrayEntry> entries;

  std::int64_t Length() const;  // product of the lengths
  // The element at a row-major position; null when none is stored.
  Value At(std::int64_t index) const;
};

// Arrays are few and large, classes and strings many and small, so an array is held out of
// line: the node vector stays a third of the size, which a save of 100,000 objects feels.
// Copies copy the array.
class ArrayBox {
 public:
  ArrayBox() : array_(std::make_unique<ArrayNode>()) {}
  explicit ArrayBox(ArrayNode array) : array_(std::make_unique<ArrayNode>(std::move(array))) {}
  ArrayBox(const ArrayBox& other) : array_(std::make_unique<ArrayNode>(*other.array_)) {}
  ArrayBox& operator=(const ArrayBox& other) {
    if (this != &other) array_ = std::make_unique<ArrayNode>(*other.array_);
    return *this;
  }
  ArrayBox(ArrayBox&&) noexcept = default;
  ArrayBox& operator=(ArrayBox&&) noexcept = default;
  ~ArrayBox() = default;

  ArrayNode& operator*() const { return *array_; }
  ArrayNode* operator->() const { return array_.get(); }

 private:
  std::unique_ptr<ArrayNode> array_;
};

struct Node {
  std::int32_t id = 0;  // the stream's object id; 0 for nodes built in code
  std::variant<ClassNode, StringNode, ArrayBox> content;

  const ArrayNode* AsArray() const {
    const auto* box = std::get_if<ArrayBox>(&content);
    return box == nullptr ? nullptr : &**box;
  }
  ArrayNode* AsArray() {
    auto* box = std::get_if<ArrayBox>(&content);
    return box == nullptr ? nullptr : &**box;
  }
  ArrayNode& MakeArray() { return *content.emplace<ArrayBox>(); }
};

// Where the reader and the builder keep the member values of a graph's objects: one arena for
// all instead of an allocation each, released with the graph.
//
// A copy of a graph holds its values on the heap, and assigning one graph to another keeps the
// arena the old nodes may still use until they are gone, so whole graphs copy and move freely.
// A single node must be copied out of its graph, never moved: its values stay in the arena.
class ValueArena {
 public:
  ValueArena() = default;
  ValueArena(const ValueArena&) {}
  ValueArena& operator=(const ValueArena&) { return *this; }
  ValueArena(ValueArena&&) noexcept = default;
  ValueArena& operator=(ValueArena&& other) noexcept {
    resource_.swap(other.resource_);
    return *this;
  }
  ~ValueArena() = default;

  // The arena's memory, made on first use. Its blocks double as it fills.
  std::pmr::memory_resource* Get() {
    if (!resource_) resource_ = std::make_unique<std::pmr::monotonic_buffer_resource>();
    return resource_.get();
  }

 private:
  std::unique_ptr<std::pmr::monotonic_buffer_resource> resource_;
};

// The neutral graph of one stream: no .NET type is ever created from it. Objects refer to one
// another by NodeRef, so cycles and shared objects are plain data.
struct Graph {
  // Member values of the objects the reader made (see ValueArena); declared first, so that it
  // outlives the nodes.
  ValueArena arena;
  std::vector<ClassLayout> layouts;
  std::vector<Node> nodes;
  NodeRef root;

  bool Contains(NodeRef r) const { return r.index < nodes.size(); }
  const ClassNode* AsClass(NodeRef r) const { return Contains(r) ? std::get_if<ClassNode>(&nodes[r.index].content) : nullptr; }
  const StringNode* AsString(NodeRef r) const { return Contains(r) ? std::get_if<StringNode>(&nodes[r.index].content) : nullptr; }
  const ArrayNode* AsArray(NodeRef r) const { return Contains(r) ? nodes[r.index].AsArray() : nullptr; }
  const ClassLayout& LayoutOf(const ClassNode& c) const { return layouts[c.layout]; }
};

// "class", "string" or "array".
std::string_view KindName(const Node& n);

}  // namespace engine::nrbf
