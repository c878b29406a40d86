#pragma once

#include <cstdint>
#include <vector>

#include "platform/nrbf/checked_graph.h"
#include "platform/nrbf/graph.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf {

// Serializes the graph from its root, laid out the way .NET's BinaryFormatter lays out the same
// objects: ids from one counter in order of first encounter, referenced objects written after
// their holder in first-in first-out order, strings and value types in place (value types
// with negative ids), class metadata once per class and ClassWithId after that, a library
// record just before the first record that needs it, runs of nulls compressed, MessageEnd.
// A graph that does not hold together (see ValidateGraph) is refused.
Result<std::vector<std::uint8_t>> WriteGraph(const Graph& graph);

// The same for a graph already checked (GraphBuilder::BuildChecked), which cannot be refused.
std::vector<std::uint8_t> WriteGraph(const CheckedGraph& graph);

}  // namespace engine::nrbf
