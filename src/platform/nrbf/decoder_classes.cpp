/*
 * Reads class records and the metadata inside them. A full record adds a ClassLayout to
 * graph_.layouts, and ClassWithId reuses one through metadata_, which maps an object's id to its
 * layout index. Both end in AddClassNode, which makes the node and pushes a frame, so the member
 * values are read later by Decoder::FillNextSlot. Library ids are turned into names at once, so a
 * library must be declared before it is used.
 */
#include <unordered_set>

#include "platform/nrbf/decoder.h"
#include "platform/nrbf/type_names.h"

namespace engine::nrbf::detail {

// If object 1 was described in full, a ClassWithId with id 7 and metadata id 1 gets the same
// layout. Its own id is entered as well, so a later record may name 7 just as well as 1.
Result<NodeRef> Decoder::ReadClassWithId(std::size_t offset, bool in_slot) {
  NRBF_ASSIGN(std::int32_t id, in_.I32());
  NRBF_ASSIGN(std::int32_t metadata_id, in_.I32());
  const std::uint32_t* known = metadata_.Find(metadata_id);
  if (known == nullptr) {
    return in_.FailAt(offset, "ClassWithId refers to class " + std::to_string(metadata_id) + ", which no earlier record describes");
  }
  // Copied out, because known points into metadata_, which is written to below.
  const std::uint32_t layout = *known;
  NRBF_ASSIGN(NodeRef node, AddClassNode(id, layout, in_slot, offset));
  metadata_.Set(id, layout);
  return node;
}

// The fields come as id, class name, member count, all names, then for typed records all kind
// bytes followed by all additional information, and last the library id unless it is a system
// class.
Result<NodeRef> Decoder::ReadClassRecord(RecordType type, std::size_t offset, bool in_slot) {
  const bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
  const bool system = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::SystemClassWithMembers;

  NRBF_ASSIGN(std::int32_t id, in_.I32());
  ClassLayout layout;
  NRBF_ASSIGN(layout.name, ReadTypeName());
  const std::size_t count_offset = in_.offset();
  NRBF_ASSIGN(std::int32_t member_count, in_.I32());
  // Every member needs at least a byte of name, so the count cannot exceed what is left.
  if (member_count < 0 || static_cast<std::size_t>(member_count) > in_.remaining()) {
    return in_.FailAt(count_offset, "member count " + std::to_string(member_count) + " does not fit the stream");
  }
  // Counted before the names are read, so the limit applies before they take up memory.
  NRBF_CHECK(CountMembers(member_count, count_offset));
  std::unordered_set<std::string> seen;
  for (std::int32_t i = 0; i < member_count; ++i) {
    const std::size_t name_offset = in_.offset();
    NRBF_ASSIGN(std::string name, in_.LengthPrefixedString());
    if (!seen.insert(name).second) return in_.FailAt(name_offset, "member name appears twice in one class");
    // Untyped records carry no member types, so each of their values must be a record of its
    // own: their members are read as objects.
    layout.members.push_back({std::move(name), MemberType::Object()});
  }
  if (typed) {
    // Two passes, because the kind bytes of all members stand together before the first additional
    // information. For an Int32 and a String member the stream holds two kind bytes, then one
    // primitive type byte for the first; the second adds nothing.
    for (auto& m : layout.members) {
      const std::size_t type_offset = in_.offset();
      NRBF_ASSIGN(std::uint8_t b, in_.U8());
      auto kind = BinaryTypeFromByte(b);
      if (!kind) return in_.FailAt(type_offset, "unknown member type " + std::to_string(b));
      m.type.kind = *kind;
    }
    for (auto& m : layout.members) {
      NRBF_ASSIGN(m.type, ReadAdditionalInfo(m.type.kind));
    }
  }
  if (!system) {
    NRBF_ASSIGN(layout.library, ReadLibraryRef());
  }
  // Nodes and metadata_ keep this index, which stays valid when the vector of layouts grows and
  // moves.
  const auto layout_index = static_cast<std::uint32_t>(graph_.layouts.size());
  graph_.layouts.push_back(std::move(layout));
  NRBF_ASSIGN(NodeRef node, AddClassNode(id, layout_index, in_slot, offset));
  metadata_.Set(id, layout_index);
  return node;
}

// Reads what follows a kind byte, for class members and for the elements of a BinaryArray.
// Primitives and primitive arrays carry a type byte, system classes a name, other classes a name
// and a library id. The remaining kinds carry nothing, so no byte is consumed for them.
Result<MemberType> Decoder::ReadAdditionalInfo(BinaryType kind) {
  MemberType t;
  t.kind = kind;
  switch (kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
      const std::size_t offset = in_.offset();
      NRBF_ASSIGN(std::uint8_t b, in_.U8());
      auto p = PrimitiveTypeFromByte(b);
      if (!p) return in_.FailAt(offset, "unknown primitive type " + std::to_string(b));
      t.primitive = *p;
      break;
    }
    case BinaryType::SystemClass: {
      NRBF_ASSIGN(t.class_name, ReadTypeName());
      break;
    }
    case BinaryType::Class: {
      NRBF_ASSIGN(t.class_name, ReadTypeName());
      NRBF_ASSIGN(t.library, ReadLibraryRef());
      break;
    }
    default: break;
  }
  return t;
}

Result<std::string> Decoder::ReadTypeName() {
  const std::size_t offset = in_.offset();
  NRBF_ASSIGN(std::string name, in_.LengthPrefixedString());
  if (auto s = CheckTypeName(name); !s) return in_.FailAt(offset, s.error().reason);
  return name;
}

// Returns the name, not the id, so layouts and member types do not depend on libraries_ after the
// run.
Result<std::string> Decoder::ReadLibraryRef() {
  const std::size_t offset = in_.offset();
  NRBF_ASSIGN(std::int32_t id, in_.I32());
  auto it = libraries_.find(id);
  if (it == libraries_.end()) return in_.FailAt(offset, "library " + std::to_string(id) + " was not declared before");
  return it->second;
}

Result<NodeRef> Decoder::AddClassNode(std::int32_t id, std::uint32_t layout, bool in_slot, std::size_t offset) {
  const std::size_t member_count = graph_.layouts[layout].members.size();
  // Each member still needs at least one byte, be it a primitive or a record. A short ClassWithId
  // can name a layout with very many members, so this keeps the value vector from outgrowing the
  // input.
  if (member_count > in_.remaining()) return in_.Fail("stream ends early");
  NRBF_CHECK(CountValues(static_cast<std::int64_t>(member_count), offset));
  const NodeRef node{static_cast<std::uint32_t>(graph_.nodes.size())};
  NRBF_CHECK(RegisterId(id, {false, node}, offset));
  Node& made = graph_.nodes.emplace_back();
  made.id = id;
  made.content.emplace<ClassNode>(ClassNode{layout, std::pmr::vector<Value>(member_count, values_arena_), in_slot});
  // A class without members is complete already and needs no frame.
  if (member_count > 0) NRBF_CHECK(PushFrame({node, false, 0, static_cast<std::int64_t>(member_count)}));
  return node;
}

}  // namespace engine::nrbf::detail
