#pragma once

#include <string>

#include "platform/nrbf/graph.h"

namespace engine::nrbf {

// The whole graph as indented JSON, for people and tools:
//   {"root": 0, "objects": [{"node": 0, "id": 1, "kind": "class", "type": ..., "library": ...,
//     "value_type": false, "members": [{"name": ..., "type": ..., "value": ...}]}, ...]}
// Objects are listed flat in stream order and refer to one another as {"ref": node}, so
// cycles and deep graphs print without trouble. Arrays list their elements with runs of
// nulls written as {"nulls": n}. A primitive held where an object is declared is written as
// {"boxed": "Int32", "value": 5}; decimals as text, DateTime and TimeSpan as {"ticks": ...}.
std::string DumpJson(const Graph& graph);

}  // namespace engine::nrbf
