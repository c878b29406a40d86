#pragma once

// Internal to the reader: the state of one decoding run, split by record kind over
// decoder*.cpp.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/byte_reader.h"
#include "platform/nrbf/graph.h"
#include "platform/nrbf/id_table.h"
#include "platform/nrbf/reader.h"

namespace engine::nrbf::detail {

class Decoder {
 public:
  Decoder(std::span<const std::uint8_t> bytes, const ReadLimits& limits);
  Result<Graph> Run();

 private:
  // A record whose member values or array elements are still to come. Work is kept on this
  // explicit stack, never on the call stack.
  struct Frame {
    NodeRef node;
    bool is_array = false;
    std::int64_t next = 0;
    std::int64_t count = 0;
  };
  // A MemberReference waiting for the whole stream, since its target may come later.
  struct PendingRef {
    NodeRef holder;
    std::size_t slot = 0;  // member index, or position in the array's entries
    std::int32_t target = 0;
    std::size_t offset = 0;
  };
  struct IdEntry {
    bool is_library = false;
    NodeRef node;
  };

  // decoder.cpp: the stream and the slots of nested records
  Status ReadHeader();
  Status ReadTopLevel();
  Status FillNextSlot();
  // A class's primitive members from the next one on, read in one go: they need no record.
  Status ReadPrimitiveMembers();
  Status ReadLibrary(std::size_t offset);
  Result<NodeRef> ReadObjectRecord(RecordType type, std::size_t offset, bool in_slot);
  Status Store(NodeRef holder, bool is_array, std::int64_t position, Value v);
  // What a reference in a slot of this type stands for when that is settled already; else the
  // placeholder of a reference still to be resolved.
  NodeRef KnownTarget(std::int32_t target, const MemberType& slot) const;
  Status PushFrame(Frame f);
  Status CountRecord(std::size_t offset);
  Status CountValues(std::int64_t n, std::size_t offset);
  Status CountMembers(std::int64_t n, std::size_t offset);
  Status RegisterId(std::int32_t id, IdEntry entry, std::size_t offset);

  // decoder_classes.cpp
  Result<NodeRef> ReadClassWithId(std::size_t offset, bool in_slot);
  Result<NodeRef> ReadClassRecord(RecordType type, std::size_t offset, bool in_slot);
  Result<MemberType> ReadAdditionalInfo(BinaryType kind);
  Result<std::string> ReadTypeName();
  Result<std::string> ReadLibraryRef();
  Result<NodeRef> AddClassNode(std::int32_t id, std::uint32_t layout, bool in_slot, std::size_t offset);

  // decoder_arrays.cpp
  Result<NodeRef> ReadArraySinglePrimitive(std::size_t offset);
  Result<NodeRef> ReadArraySingle(BinaryType element, std::size_t offset);
  Result<NodeRef> ReadBinaryArray(std::size_t offset);
  Result<std::int32_t> ReadLength();
  // A new, empty array node under the id; filled by the caller through ArrayAt.
  Result<NodeRef> AddArrayNode(std::int32_t id, std::size_t offset);
  ArrayNode& ArrayAt(NodeRef node);
  Status ReadPrimitiveElements(NodeRef array, PrimitiveType type, std::int64_t count);

  // decoder_values.cpp
  Status ReadPrimitive(PrimitiveType type, Value& out);
  // The same, with Int32 (most values of a save) read without a call.
  Status ReadPrimitiveInline(PrimitiveType type, Value& out) {
    std::uint32_t v = 0;
    if (type != PrimitiveType::Int32 || !in_.Read(v)) return ReadPrimitive(type, out);
    out = static_cast<std::int32_t>(v);
    return {};
  }
  Status ReadChars(std::vector<ArrayEntry>& entries, std::int64_t count);

  // decoder_links.cpp
  Status ResolveReferences();
  Result<NodeRef> FindRoot() const;
  const MemberType& SlotType(NodeRef holder, std::size_t slot) const;

  ByteReader in_;
  ReadLimits limits_;
  Graph graph_;
  std::pmr::memory_resource* values_arena_ = nullptr;  // graph_'s
  std::int32_t root_id_ = 0;
  IdTable<IdEntry> ids_;
  std::unordered_map<std::int32_t, std::string, IdHash> libraries_;
  IdTable<std::uint32_t> metadata_;  // class object id -> its layout
  std::vector<Frame> frames_;
  std::vector<PendingRef> pending_;
  std::size_t records_ = 0;
  std::int64_t values_ = 0;
  std::int64_t members_ = 0;
  bool done_ = false;
};

}  // namespace engine::nrbf::detail
