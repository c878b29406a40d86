/*
 * Makes a CheckedGraph only once ValidateGraph succeeds; a failure returns before the move.
 */
#include "platform/nrbf/checked_graph.h"

#include "platform/nrbf/validate.h"

namespace engine::nrbf {

Result<CheckedGraph> CheckedGraph::Check(Graph graph) {
  NRBF_CHECK(ValidateGraph(graph));
  return CheckedGraph(std::move(graph));
}

}  // namespace engine::nrbf
