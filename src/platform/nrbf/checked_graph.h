#pragma once

#include <utility>

#include "platform/nrbf/graph.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf {

// A graph that ValidateGraph has accepted. It can no longer be changed, so it stays valid and
// the writer need not check it a second time.
class CheckedGraph {
 public:
  // The graph, or the reason ValidateGraph gives for refusing it.
  static Result<CheckedGraph> Check(Graph graph);

  const Graph& graph() const { return graph_; }
  // Hands the graph back for changes; it has to be checked again to be written as checked.
  Graph Release() && { return std::move(graph_); }

 private:
  explicit CheckedGraph(Graph graph) : graph_(std::move(graph)) {}

  Graph graph_;
};

}  // namespace engine::nrbf
