#pragma once

#include "platform/nrbf/graph.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf {

// Whether a value may stand in a slot declared as `type`: a primitive of exactly that type in
// a primitive slot, a string in a string slot, an array of matching elements in an array slot,
// a class or array in a class slot, anything in an object slot.
Status CheckSlotValue(const Graph& graph, const MemberType& type, const Value& value);

// Everything the writer relies on: node indices in range, one value per member, values that
// fit their slots, array shapes that agree with their kind, elements in rising order.
Status ValidateGraph(const Graph& graph);

}  // namespace engine::nrbf
