/*
 * Turns a byte stream into a graph of nodes and class layouts without recursion. Run reads the
 * header, then loops: while a frame with open slots is on top of frames_, FillNextSlot reads into
 * it, otherwise ReadTopLevel takes the next record, until a MessageEnd sets done_. Class records
 * and arrays of non-primitives push a frame, so a nested object is filled before its holder goes
 * on. Ids, layouts and libraries are entered as they are read. References that cannot be settled
 * at once go to pending_, which is worked off after the last record. The first error returned ends
 * the run.
 */
#include "platform/nrbf/decoder.h"

#include <algorithm>
#include <limits>

#include "platform/nrbf/validate.h"

namespace engine::nrbf {

// A Decoder serves one call only: its counters, tables and done_ are never reset, and Run moves
// the graph out of it.
Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  return detail::Decoder(bytes, limits).Run();
}

namespace detail {
namespace {

// A placeholder for a MemberReference until the references are resolved.
constexpr NodeRef kUnresolved{std::numeric_limits<std::uint32_t>::max()};

bool IsClassRecord(RecordType t) {
  return t == RecordType::ClassWithId || t == RecordType::SystemClassWithMembers ||
         t == RecordType::ClassWithMembers || t == RecordType::SystemClassWithMembersAndTypes ||
         t == RecordType::ClassWithMembersAndTypes;
}

bool IsArrayRecord(RecordType t) {
  return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
         t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
}

// Which object records may stand in place in a slot of the given declared kind (a reference or
// a null may stand in any slot that is not primitive).
bool AllowedInSlot(BinaryType slot, RecordType t) {
  switch (slot) {
    case BinaryType::String: return t == RecordType::BinaryObjectString;
    case BinaryType::Object: return IsClassRecord(t) || IsArrayRecord(t) || t == RecordType::BinaryObjectString;
    // A string is itself an instance of a system class, so it may stand here as well.
    case BinaryType::SystemClass: return IsClassRecord(t) || t == RecordType::BinaryObjectString;
    case BinaryType::Class:
      // ClassWithId names only an earlier object, so its type byte does not tell which class it
      // is. FillNextSlot therefore checks the node again with CheckSlotValue once it is built.
      return t == RecordType::ClassWithId || t == RecordType::ClassWithMembers ||
             t == RecordType::ClassWithMembersAndTypes;
    case BinaryType::ObjectArray: return t == RecordType::ArraySingleObject;
    case BinaryType::StringArray: return t == RecordType::ArraySingleString;
    case BinaryType::PrimitiveArray: return t == RecordType::ArraySinglePrimitive;
    case BinaryType::Primitive: return false;
  }
  // Reached only by a value that is none of the enumerators; it accepts no record.
  return false;
}

}  // namespace

Decoder::Decoder(std::span<const std::uint8_t> bytes, const ReadLimits& limits) : in_(bytes), limits_(limits) {}

Result<Graph> Decoder::Run() {
  if (in_.remaining() > limits_.max_input_bytes) {
    return Fail("stream of " + std::to_string(in_.remaining()) + " bytes is larger than the limit", 0);
  }
  // The game's streams hold about one object per 32 bytes. Reserving for that spares copying
  // the nodes as the graph grows; it is bounded by the input, and capped.
  const std::size_t expected_objects = std::min<std::size_t>(in_.remaining() / 32, limits_.max_records);
  // A stream of 3,200 bytes reserves 100 nodes. This is a guess, not a limit: with more objects
  // the vector grows.
  graph_.nodes.reserve(expected_objects);
  // A record with an id takes at least six bytes, so a writer counting from 1 stays below this.
  const std::size_t most_ids = in_.remaining() / 6 + 1;
  // A stream of 600 bytes gives 101. Both tables are keyed by object id, so the same bound serves
  // them.
  ids_.KeepByPosition(most_ids);
  metadata_.KeepByPosition(most_ids);
  ids_.Reserve(expected_objects);
  metadata_.Reserve(expected_objects);
  // Set before the first record is read, because AddClassNode builds the value vector of each
  // class node on it.
  values_arena_ = graph_.arena.Get();
  NRBF_CHECK(ReadHeader());
  // Finished frames are popped at the start of a round, not when their last slot is taken, because
  // by then a nested record may have pushed its own frame above them. Several can go at once: when
  // the last member of an object that is the last element of an array is done, both frames are
  // popped.
  while (!done_) {
    while (!frames_.empty() && frames_.back().next >= frames_.back().count) frames_.pop_back();
    if (frames_.empty()) {
      NRBF_CHECK(ReadTopLevel());
    } else {
      NRBF_CHECK(FillNextSlot());
    }
  }
  if (in_.remaining() != 0) return in_.Fail("bytes after the end of the stream");
  // Until this has run, slots may still hold kUnresolved, which indexes no node, so the graph must
  // not be handed out earlier.
  NRBF_CHECK(ResolveReferences());
  NRBF_ASSIGN(graph_.root, FindRoot());
  // The root is always written at the top level, so it is never a value held in place.
  if (auto* c = std::get_if<ClassNode>(&graph_.nodes[graph_.root.index].content)) c->is_value_type = false;
  return std::move(graph_);
}

// The header is a type byte and four Int32 values, 17 bytes in all: root id, header id, major and
// minor version. Only version 1.0 is accepted. The root id is just noted here, since its object
// comes later; FindRoot looks it up after the last record.
Status Decoder::ReadHeader() {
  NRBF_ASSIGN(std::uint8_t type, in_.U8());
  if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
    return in_.FailAt(0, "stream does not start with a SerializedStreamHeader");
  }
  NRBF_ASSIGN(root_id_, in_.I32());
  NRBF_ASSIGN(std::int32_t header_id, in_.I32());
  (void)header_id;
  const std::size_t version_offset = in_.offset();
  NRBF_ASSIGN(std::int32_t major, in_.I32());
  NRBF_ASSIGN(std::int32_t minor, in_.I32());
  if (major != 1 || minor != 0) {
    return in_.FailAt(version_offset, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
  }
  return {};
}

// Reads one record that stands outside every object, so it may run only while no frame is open. A
// class or array record may push a frame, which Run then fills before it comes back here. Nulls
// and references are refused, as there is no slot for them to fill.
Status Decoder::ReadTopLevel() {
  const std::size_t offset = in_.offset();
  NRBF_ASSIGN(std::uint8_t byte, in_.U8());
  auto type = RecordTypeFromByte(byte);
  if (!type) return in_.FailAt(offset, "unknown record type " + std::to_string(byte));
  NRBF_CHECK(CountRecord(offset));
  if (*type == RecordType::MessageEnd) {
    done_ = true;
    return {};
  }
  if (*type == RecordType::BinaryLibrary) return ReadLibrary(offset);
  if (IsClassRecord(*type) || IsArrayRecord(*type) || *type == RecordType::BinaryObjectString) {
    // The returned node can be dropped: it is already in the graph and is found again through its
    // id.
    NRBF_CHECK(ReadObjectRecord(*type, offset, /*in_slot=*/false));
    return {};
  }
  if (*type == RecordType::MethodCall || *type == RecordType::MethodReturn) {
    return in_.FailAt(offset, "remoting method records are not supported");
  }
  return in_.FailAt(offset, std::string(Name(*type)) + " cannot stand at the top level");
}

// Advances the top frame by a stretch of primitive members, a run of nulls or a single value. The
// primitive members of a class are taken first; if they were the last ones, it returns and Run
// pops the frame. What is left needs a record, whose type byte is read and checked against the
// slot.
Status Decoder::FillNextSlot() {
  if (!frames_.back().is_array) {
    NRBF_CHECK(ReadPrimitiveMembers());
    if (frames_.back().next >= frames_.back().count) return {};
  }
  // A copy, because a nested record pushes onto frames_ and may move its elements. f.next also
  // stays the index of the slot being filled after the frame's own counter has been raised.
  const Frame f = frames_.back();
  const MemberType* declared = nullptr;
  if (f.is_array) {
    declared = &ArrayAt(f.node).element_type;
  } else {
    const auto& c = std::get<ClassNode>(graph_.nodes[f.node.index].content);
    declared = &graph_.layouts[c.layout].members[static_cast<std::size_t>(f.next)].type;
  }
  // Copied: reading may add layouts and nodes, which moves what `declared` points at.
  const BinaryType slot = declared->kind;
  const PrimitiveType primitive = declared->primitive;

  if (slot == BinaryType::Primitive) {
    Value v;
    NRBF_CHECK(ReadPrimitive(primitive, v));
    NRBF_CHECK(Store(f.node, f.is_array, f.next, v));
    frames_.back().next += 1;
    return {};
  }

  const std::size_t offset = in_.offset();
  NRBF_ASSIGN(std::uint8_t byte, in_.U8());
  auto type = RecordTypeFromByte(byte);
  if (!type) return in_.FailAt(offset, "unknown record type " + std::to_string(byte));
  NRBF_CHECK(CountRecord(offset));
  switch (*type) {
    // next is left as it is, so the following call tries the same slot again with the record after
    // the library.
    case RecordType::BinaryLibrary:
      // A library may precede the record that needs it, even inside a slot.
      return ReadLibrary(offset);
    case RecordType::ObjectNull:
      // Nothing is stored. A class member keeps the value it was constructed with, and an array
      // gets no entry for the position, so entries may be shorter than the array.
      frames_.back().next += 1;
      return {};
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple: {
      if (!f.is_array) return in_.FailAt(offset, "a run of nulls outside an array");
      std::int64_t count = 0;
      if (*type == RecordType::ObjectNullMultiple256) {
        NRBF_ASSIGN(std::uint8_t n, in_.U8());
        count = n;
      } else {
        NRBF_ASSIGN(std::int32_t n, in_.I32());
        count = n;
      }
      if (count < 1) return in_.FailAt(offset, "run of " + std::to_string(count) + " nulls");
      // With 10 slots and next at 7, a run of 3 ends the array and a run of 4 is refused. Without
      // this check next would pass count and nulls would be claimed for slots that do not exist.
      if (count > f.count - f.next) return in_.FailAt(offset, "run of nulls is longer than the array slots left");
      frames_.back().next += count;
      return {};
    }
    case RecordType::MemberReference: {
      NRBF_ASSIGN(std::int32_t target, in_.I32());
      std::size_t slot_index = static_cast<std::size_t>(f.next);
      // Nulls leave no entry, so position and entry index differ: in an array of null, null,
      // reference, the reference has position 2 but entry 0. The size is taken before Store
      // appends that entry.
      if (f.is_array) slot_index = ArrayAt(f.node).entries.size();
      // An object already read under a positive id stays what it is (only negative ids may
      // repeat), so a reference back to one is settled now, while its holder is at hand. Any
      // other waits for the end of the stream and is refused there, in stream order.
      const NodeRef known = KnownTarget(target, SlotType(f.node, slot_index));
      // The placeholder is stored too, so that the array has an entry at slot_index for
      // ResolveReferences to overwrite.
      NRBF_CHECK(Store(f.node, f.is_array, f.next, known));
      if (known == kUnresolved) pending_.push_back({f.node, slot_index, target, offset});
      frames_.back().next += 1;
      return {};
    }
    case RecordType::MemberPrimitiveTyped: {
      // A primitive with its own type byte is a boxed object, so only slots that can hold a
      // general or system object take it. What the box holds is not compared with the declared
      // class here.
      if (slot != BinaryType::Object && slot != BinaryType::SystemClass) {
        return in_.FailAt(offset, "a boxed primitive in a " + std::string(Name(slot)) + " slot");
      }
      const std::size_t type_offset = in_.offset();
      NRBF_ASSIGN(std::uint8_t p, in_.U8());
      auto boxed = PrimitiveTypeFromByte(p);
      if (!boxed) return in_.FailAt(type_offset, "unknown primitive type " + std::to_string(p));
      Value v;
      NRBF_CHECK(ReadPrimitive(*boxed, v));
      NRBF_CHECK(Store(f.node, f.is_array, f.next, v));
      frames_.back().next += 1;
      return {};
    }
    default: break;
  }
  if (*type == RecordType::MethodCall || *type == RecordType::MethodReturn) {
    return in_.FailAt(offset, "remoting method records are not supported");
  }
  // A MessageEnd is refused here too, since AllowedInSlot accepts it nowhere. The stream therefore
  // cannot end while a slot is open.
  if (!AllowedInSlot(slot, *type)) {
    return in_.FailAt(offset, std::string(Name(*type)) + " cannot stand in a " + std::string(Name(slot)) + " slot");
  }
  // The slot is taken before the nested record pushes its own frame.
  frames_.back().next += 1;
  // Strings and primitive arrays are complete on return. For a class with members or another array
  // that is not empty, only the head has been read, and its frame is now on top.
  NRBF_ASSIGN(NodeRef node, ReadObjectRecord(*type, offset, /*in_slot=*/true));
  // Looked up again: the nested record may have moved the holder's layout and node.
  const MemberType& now_declared = SlotType(f.node, static_cast<std::size_t>(f.next));
  // AllowedInSlot saw only the record type; this check sees the node itself. Its reason is
  // reported again with the offset of the nested record.
  if (auto s = CheckSlotValue(graph_, now_declared, node); !s) return in_.FailAt(offset, s.error().reason);
  // The position must come from the copy f, as frames_.back() may by now be the frame of the
  // nested record.
  return Store(f.node, f.is_array, f.next, node);
}

// Yields a node only for a positive id that is registered, is not a library and fits the slot. A
// misfit is no error yet: the reference goes to pending_, and ResolveReferences repeats the checks
// and reports it. A negative id may be registered again later, so it has to wait for its last
// entry.
NodeRef Decoder::KnownTarget(std::int32_t target, const MemberType& slot) const {
  if (target <= 0) return kUnresolved;
  const IdEntry* entry = ids_.Find(target);
  if (entry == nullptr || entry->is_library || !CheckSlotValue(graph_, slot, entry->node)) return kUnresolved;
  return entry->node;
}

// For members int, int, string, int, the first call reads 0 and 1 and stops with next at 2; after
// the string's record another call reads 3. The references held across the loop stay valid because
// reading a primitive adds no frame, node or layout. The values were counted in AddClassNode.
Status Decoder::ReadPrimitiveMembers() {
  Frame& f = frames_.back();
  auto& c = std::get<ClassNode>(graph_.nodes[f.node.index].content);
  const std::vector<MemberInfo>& members = graph_.layouts[c.layout].members;
  for (; f.next < f.count; ++f.next) {
    const auto i = static_cast<std::size_t>(f.next);
    if (members[i].type.kind != BinaryType::Primitive) break;
    NRBF_CHECK(ReadPrimitiveInline(members[i].type.primitive, c.values[i]));
  }
  return {};
}

// Array values are counted as they arrive, because null elements take no entry. Class values were
// all counted when the node was made, so they are not counted again.
Status Decoder::Store(NodeRef holder, bool is_array, std::int64_t position, Value v) {
  if (is_array) {
    NRBF_CHECK(CountValues(1, in_.offset()));
    // The entry carries its own position, since skipped nulls leave gaps between entries.
    ArrayAt(holder).entries.push_back({static_cast<std::uint32_t>(position), std::move(v)});
  } else {
    std::get<ClassNode>(graph_.nodes[holder.index].content).values[static_cast<std::size_t>(position)] = std::move(v);
  }
  return {};
}

Status Decoder::ReadLibrary(std::size_t offset) {
  NRBF_ASSIGN(std::int32_t id, in_.I32());
  NRBF_ASSIGN(std::string name, in_.LengthPrefixedString());
  // Checked before RegisterId, which would let a negative id repeat.
  if (id <= 0) return in_.FailAt(offset, "library id " + std::to_string(id) + " is not positive");
  if (name.empty()) return in_.FailAt(offset, "library without a name");
  // Libraries share the id table with objects, so one positive id cannot name both. Registering
  // first also keeps a repeated id from replacing a stored name.
  NRBF_CHECK(RegisterId(id, {true, {}}, offset));
  libraries_[id] = std::move(name);
  return {};
}

// The type byte has been consumed already, and offset is where it stood. in_slot matters to
// classes only; arrays and strings ignore it.
Result<NodeRef> Decoder::ReadObjectRecord(RecordType type, std::size_t offset, bool in_slot) {
  switch (type) {
    case RecordType::ClassWithId: return ReadClassWithId(offset, in_slot);
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: return ReadClassRecord(type, offset, in_slot);
    case RecordType::BinaryArray: return ReadBinaryArray(offset);
    case RecordType::ArraySinglePrimitive: return ReadArraySinglePrimitive(offset);
    case RecordType::ArraySingleObject: return ReadArraySingle(BinaryType::Object, offset);
    case RecordType::ArraySingleString: return ReadArraySingle(BinaryType::String, offset);
    case RecordType::BinaryObjectString: {
      NRBF_ASSIGN(std::int32_t id, in_.I32());
      NRBF_ASSIGN(std::string text, in_.LengthPrefixedString());
      // The index the node is about to get. It holds only if no other node is added before
      // emplace_back.
      const NodeRef node{static_cast<std::uint32_t>(graph_.nodes.size())};
      NRBF_CHECK(RegisterId(id, {false, node}, offset));
      Node& made = graph_.nodes.emplace_back();
      made.id = id;
      made.content.emplace<StringNode>().text = std::move(text);
      return node;
    }
    default: return in_.FailAt(offset, std::string(Name(type)) + " is not an object record");
  }
}

// Exactly max_depth frames may be open. A holder whose last slot has been taken still counts while
// the record in that slot is being filled.
Status Decoder::PushFrame(Frame f) {
  if (frames_.size() >= limits_.max_depth) {
    return in_.Fail("records nest deeper than " + std::to_string(limits_.max_depth));
  }
  frames_.push_back(f);
  return {};
}

// Counts every record type byte accepted by ReadTopLevel or FillNextSlot, including nulls,
// references and the MessageEnd. A run of nulls is one record, whatever its length.
Status Decoder::CountRecord(std::size_t offset) {
  if (++records_ > limits_.max_records) {
    return in_.FailAt(offset, "more than " + std::to_string(limits_.max_records) + " records");
  }
  return {};
}

Status Decoder::CountValues(std::int64_t n, std::size_t offset) {
  values_ += n;
  if (values_ > limits_.max_values) {
    return in_.FailAt(offset, "more than " + std::to_string(limits_.max_values) + " values");
  }
  return {};
}

// Counts the members named in layouts, while CountValues counts them per object. One full record
// with 5 members and 100 ClassWithId records that reuse it add 5 here and 505 there.
Status Decoder::CountMembers(std::int64_t n, std::size_t offset) {
  members_ += n;
  if (members_ > limits_.max_members) {
    return in_.FailAt(offset, "more than " + std::to_string(limits_.max_members) + " class members declared");
  }
  return {};
}

// Enters an id for an object or a library. A repeated positive id is an error, while a repeated
// negative one takes the new entry, so a later lookup finds the latest object.
Status Decoder::RegisterId(std::int32_t id, IdEntry entry, std::size_t offset) {
  if (id == 0) return in_.FailAt(offset, "object id 0 is reserved");
  auto [slot, inserted] = ids_.Insert(id, entry);
  if (!inserted) {
    // Only ids nobody may refer to (negative ones, of values written in place) may repeat.
    if (id > 0) return in_.FailAt(offset, "object id " + std::to_string(id) + " appears twice");
    *slot = entry;
  }
  return {};
}

}  // namespace detail
}  // namespace engine::nrbf
