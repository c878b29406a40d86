#pragma once

#include <string>

#include "platform/nrbf/graph.h"

namespace engine::nrbf {

// Empty when both graphs hold the same objects reachable from their roots: same classes,
// values, strings and array shapes, and the same sharing and cycles. Stream ids and node
// order do not matter. Otherwise a short account of the first difference.
std::string DescribeDifference(const Graph& a, const Graph& b);

inline bool SameGraph(const Graph& a, const Graph& b) { return DescribeDifference(a, b).empty(); }

}  // namespace engine::nrbf
