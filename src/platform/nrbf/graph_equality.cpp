/*
 * Walks two graphs side by side from their roots and reports the first mismatch it meets as text,
 * or an empty string when there is none. Each node reached in one graph is tied to one node of the
 * other, and every new pair waits in a work list until its contents are compared. Comparing
 * contents may in turn tie further nodes, so the walk ends when the list is empty. Nodes that no
 * root leads to are not looked at. Messages give node positions from the first graph.
 */
#include "platform/nrbf/graph_equality.h"

#include <cstdint>
#include <vector>

namespace engine::nrbf {
namespace {

// The tables are 64-bit so that this mark stays apart from every node index.
constexpr std::int64_t kUnpaired = -1;

class Comparison {
 public:
  Comparison(const Graph& a, const Graph& b)
      : a_(a), b_(b), a_to_b_(a.nodes.size(), kUnpaired), b_to_a_(b.nodes.size(), kUnpaired) {}

  std::string Run() {
    if (!a_.Contains(a_.root) || !b_.Contains(b_.root)) return "a root is missing";
    if (auto d = Pair(a_.root, b_.root); !d.empty()) return d;
    // Pairs are compared from a work list, so deep or cyclic graphs need no recursion.
    while (!work_.empty()) {
      const auto [x, y] = work_.back();
      work_.pop_back();
      if (auto d = CompareNodes(x, y); !d.empty()) return d;
    }
    return {};
  }

 private:
  // Ties x to y, or checks the tie they already have. The tie is recorded before the contents are
  // compared, so a cycle that comes back to the same pair finds it and adds no more work.
  std::string Pair(NodeRef x, NodeRef y) {
    if (!a_.Contains(x) || !b_.Contains(y)) return "a reference to a missing node";
    if (a_to_b_[x.index] == kUnpaired && b_to_a_[y.index] == kUnpaired) {
      a_to_b_[x.index] = y.index;
      b_to_a_[y.index] = x.index;
      work_.push_back({x, y});
      return {};
    }
    // Both tables are filled together, so one lookup settles it. If the first graph refers to node
    // 3 twice and the second to nodes 3 and 4, the second call finds 3 tied to 3, not 4, and
    // reports it.
    if (a_to_b_[x.index] == y.index) return {};
    return "node " + std::to_string(x.index) + " is shared differently";
  }

  std::string CompareValues(const Value& x, const Value& y, const std::string& where) {
    const NodeRef* nx = AsNode(x);
    const NodeRef* ny = AsNode(y);
    // References are matched through their nodes, since the same object may sit at different
    // positions in the two graphs.
    if (nx && ny) {
      auto d = Pair(*nx, *ny);
      return d.empty() ? d : where + ": " + d;
    }
    if (!SameBits(x, y)) return where + ": values differ";
    return {};
  }

  std::string CompareNodes(NodeRef x, NodeRef y) {
    const Node& nx = a_.nodes[x.index];
    const Node& ny = b_.nodes[y.index];
    const std::string where = "node " + std::to_string(x.index);
    // Past this check both nodes hold the same alternative, which the std::get calls and the array
    // dereferences below depend on.
    if (nx.content.index() != ny.content.index()) return where + ": " + std::string(KindName(nx)) + " against " + std::string(KindName(ny));
    if (const auto* sx = std::get_if<StringNode>(&nx.content)) {
      return sx->text == std::get<StringNode>(ny.content).text ? std::string() : where + ": strings differ";
    }
    if (const auto* cx = std::get_if<ClassNode>(&nx.content)) {
      const auto& cy = std::get<ClassNode>(ny.content);
      const ClassLayout& lx = a_.LayoutOf(*cx);
      if (!(lx == b_.LayoutOf(cy))) return where + ": class " + lx.name + " is described differently";
      // The root is written at the top level either way, so only below it does this show.
      const bool roots = x == a_.root && y == b_.root;
      if (cx->is_value_type != cy.is_value_type && !roots) return where + ": value type in one graph only";
      if (cx->values.size() != cy.values.size()) return where + ": member counts differ";
      // Names come from the layout, so it must have at least as many members as there are values.
      for (std::size_t i = 0; i < cx->values.size(); ++i) {
        if (auto d = CompareValues(cx->values[i], cy.values[i], where + " " + lx.name + "." + lx.members[i].name); !d.empty()) return d;
      }
      return {};
    }
    const ArrayNode& ax = *nx.AsArray();
    const ArrayNode& ay = *ny.AsArray();
    if (ax.array_type != ay.array_type || ax.lengths != ay.lengths || ax.lower_bounds != ay.lower_bounds ||
        !(ax.element_type == ay.element_type)) {
      return where + ": array shapes differ";
    }
    // Only non-null elements are stored, so differing counts or positions mean that a null in one
    // array faces an element in the other.
    if (ax.entries.size() != ay.entries.size()) return where + ": arrays hold different elements";
    for (std::size_t i = 0; i < ax.entries.size(); ++i) {
      if (ax.entries[i].index != ay.entries[i].index) return where + ": arrays hold different elements";
      if (auto d = CompareValues(ax.entries[i].value, ay.entries[i].value, where + "[" + std::to_string(ax.entries[i].index) + "]"); !d.empty()) return d;
    }
    return {};
  }

  const Graph& a_;
  const Graph& b_;
  std::vector<std::int64_t> a_to_b_;
  std::vector<std::int64_t> b_to_a_;
  std::vector<std::pair<NodeRef, NodeRef>> work_;
};

}  // namespace

std::string DescribeDifference(const Graph& a, const Graph& b) { return Comparison(a, b).Run(); }

}  // namespace engine::nrbf
