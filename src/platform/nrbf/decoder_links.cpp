/*
 * Settles what had to wait for the last record. ResolveReferences goes through pending_ in stream
 * order and puts the target node in place of each placeholder, and FindRoot looks up the id named
 * by the header. Both need ids_ to be complete.
 */
#include "platform/nrbf/decoder.h"
#include "platform/nrbf/validate.h"

namespace engine::nrbf::detail {

// For an array slot is ignored, as all elements share one type. The result points into graph_ and
// must not be kept while nodes or layouts are added.
const MemberType& Decoder::SlotType(NodeRef holder, std::size_t slot) const {
  if (const ArrayNode* a = graph_.nodes[holder.index].AsArray()) return a->element_type;
  const auto& c = std::get<ClassNode>(graph_.nodes[holder.index].content);
  return graph_.layouts[c.layout].members[slot].type;
}

Status Decoder::ResolveReferences() {
  for (const PendingRef& p : pending_) {
    const IdEntry* entry = ids_.Find(p.target);
    if (entry == nullptr) {
      return in_.FailAt(p.offset, "reference to object " + std::to_string(p.target) + ", which the stream does not hold");
    }
    if (entry->is_library) {
      return in_.FailAt(p.offset, "reference to library " + std::to_string(p.target) + " where an object belongs");
    }
    const NodeRef target = entry->node;
    if (auto s = CheckSlotValue(graph_, SlotType(p.holder, p.slot), target); !s) {
      return in_.FailAt(p.offset, "reference to object " + std::to_string(p.target) + ": " + s.error().reason);
    }
    Node& holder = graph_.nodes[p.holder.index];
    if (ArrayNode* a = holder.AsArray()) {
      // p.slot is an index into entries here, not the element's position.
      a->entries[p.slot].value = target;
    } else {
      std::get<ClassNode>(holder.content).values[p.slot] = target;
    }
  }
  return {};
}

Result<NodeRef> Decoder::FindRoot() const {
  const IdEntry* entry = ids_.Find(root_id_);
  if (entry == nullptr || entry->is_library) {
    // Offset 1 is where the header holds the root id, just after its type byte.
    return in_.FailAt(1, "root object " + std::to_string(root_id_) + " is not in the stream");
  }
  return entry->node;
}

}  // namespace engine::nrbf::detail
