/*
 * Lookups over the graph's plain data: a member's position by name, an array's declared size and
 * its elements, and the word for a node's kind.
 */
#include "platform/nrbf/graph.h"

#include <algorithm>
#include <cstdint>

namespace engine::nrbf {

std::optional<std::size_t> ClassLayout::Find(std::string_view member) const {
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].name == member) return i;
  }
  return std::nullopt;
}

std::int64_t ArrayNode::Length() const {
  if (lengths.empty()) return 0;
  std::int64_t n = 1;
  for (std::int32_t len : lengths) {
    if (len < 0) return -1;
    // Saturates, so a hand-built graph with absurd lengths cannot overflow here.
    if (__builtin_mul_overflow(n, static_cast<std::int64_t>(len), &n)) return INT64_MAX;
  }
  return n;
}

Value ArrayNode::At(std::int64_t index) const {
  // The binary search relies on entries being in rising index order; a position that falls between
  // two entries reads as null.
  auto it = std::lower_bound(entries.begin(), entries.end(), index,
                             [](const ArrayEntry& e, std::int64_t i) { return e.index < i; });
  if (it != entries.end() && it->index == index) return it->value;
  return {};
}

std::string_view KindName(const Node& n) {
  switch (n.content.index()) {
    // The numbers follow the order of the alternatives in Node::content, so reordering that
    // variant changes these names.
    case 0: return "class";
    case 1: return "string";
    default: return "array";
  }
}

}  // namespace engine::nrbf
