/*
 * Reads array records: each head gives an id, a shape and an element type, from which an array
 * node is made. Primitive elements follow as bare values and are read at once, while other
 * elements are records of their own, so a frame is pushed and Decoder::FillNextSlot reads them
 * later. An array of several dimensions is treated as one flat sequence whose length is the
 * product of its lengths. Claimed lengths are checked before memory is reserved for elements.
 */
#include <limits>

#include "platform/nrbf/decoder.h"
#include "platform/nrbf/type_names.h"

namespace engine::nrbf::detail {
namespace {

// The most dimensions a .NET array can have.
constexpr std::int32_t kMaxRank = 32;

}  // namespace

// Later code casts lengths to unsigned types and multiplies them, so a negative or oversized one
// has to be stopped here. Zero is a valid length.
Result<std::int32_t> Decoder::ReadLength() {
  const std::size_t offset = in_.offset();
  NRBF_ASSIGN(std::int32_t length, in_.I32());
  if (length < 0 || length > kMaxArrayLength) {
    return in_.FailAt(offset, "array length " + std::to_string(length) + " is out of range");
  }
  return length;
}

Result<NodeRef> Decoder::ReadArraySinglePrimitive(std::size_t offset) {
  NRBF_ASSIGN(std::int32_t id, in_.I32());
  NRBF_ASSIGN(std::int32_t length, ReadLength());
  const std::size_t type_offset = in_.offset();
  NRBF_ASSIGN(std::uint8_t b, in_.U8());
  auto primitive = PrimitiveTypeFromByte(b);
  if (!primitive) return in_.FailAt(type_offset, "unknown primitive type " + std::to_string(b));
  NRBF_ASSIGN(NodeRef node, AddArrayNode(id, offset));
  // This reference may be used only until another node is added; reading primitive elements adds
  // none.
  ArrayNode& array = ArrayAt(node);
  array.lengths.push_back(length);
  array.lower_bounds.push_back(0);
  array.element_type.kind = BinaryType::Primitive;
  array.element_type.primitive = *primitive;
  NRBF_CHECK(ReadPrimitiveElements(node, *primitive, length));
  return node;
}

Result<NodeRef> Decoder::ReadArraySingle(BinaryType element, std::size_t offset) {
  NRBF_ASSIGN(std::int32_t id, in_.I32());
  NRBF_ASSIGN(std::int32_t length, ReadLength());
  NRBF_ASSIGN(NodeRef node, AddArrayNode(id, offset));
  ArrayNode& array = ArrayAt(node);
  array.lengths.push_back(length);
  array.lower_bounds.push_back(0);
  array.element_type.kind = element;
  // An empty array has no slot to wait for, so it takes up no depth.
  if (length > 0) NRBF_CHECK(PushFrame({node, true, 0, length}));
  return node;
}

// The fields come in a fixed order: id, kind, rank, one length per dimension, lower bounds if the
// kind has them, element type and its additional information. They are gathered in a local
// ArrayNode, which is moved into the graph once the whole head has passed its checks.
Result<NodeRef> Decoder::ReadBinaryArray(std::size_t offset) {
  NRBF_ASSIGN(std::int32_t id, in_.I32());
  const std::size_t kind_offset = in_.offset();
  NRBF_ASSIGN(std::uint8_t kind_byte, in_.U8());
  auto kind = BinaryArrayTypeFromByte(kind_byte);
  if (!kind) return in_.FailAt(kind_offset, "unknown array kind " + std::to_string(kind_byte));
  const std::size_t rank_offset = in_.offset();
  NRBF_ASSIGN(std::int32_t rank, in_.I32());
  if (rank < 1 || rank > kMaxRank) return in_.FailAt(rank_offset, "array rank " + std::to_string(rank) + " is out of range");
  // Kind and rank are stored separately in the stream, so they could contradict each other: the
  // one-dimensional kinds need rank 1, the rectangular ones at least 2.
  if (IsRankOne(*kind) && rank != 1) {
    return in_.FailAt(rank_offset, std::string(Name(*kind)) + " array of rank " + std::to_string(rank));
  }
  if (!IsRankOne(*kind) && rank < 2) return in_.FailAt(rank_offset, "rectangular array of rank 1");

  ArrayNode array;
  array.array_type = *kind;
  // Lengths 3 and 4 give 12 elements. A zero in any dimension gives 0, though the remaining
  // lengths still have to be read.
  std::int64_t total = 1;
  for (std::int32_t i = 0; i < rank; ++i) {
    NRBF_ASSIGN(std::int32_t length, ReadLength());
    array.lengths.push_back(length);
    total *= length;  // stays within 64 bits: each factor is below 2^31 and the product is checked each step
    if (total > kMaxArrayLength) return in_.FailAt(rank_offset, "array has more elements than .NET allows");
  }
  if (HasLowerBounds(*kind)) {
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::size_t bound_offset = in_.offset();
      NRBF_ASSIGN(std::int32_t bound, in_.I32());
      // Computed in 64 bits, as the sum can exceed an Int32. A bound of 2147483647 with length 1
      // just fits, since the last index equals the bound; length 2 is refused.
      const std::int64_t last = std::int64_t{bound} + array.lengths[static_cast<std::size_t>(i)] - 1;
      if (last > std::numeric_limits<std::int32_t>::max()) {
        return in_.FailAt(bound_offset, "array lower bound " + std::to_string(bound) + " leaves no room for its length");
      }
      array.lower_bounds.push_back(bound);
    }
  } else {
    array.lower_bounds.assign(static_cast<std::size_t>(rank), 0);
  }
  const std::size_t type_offset = in_.offset();
  NRBF_ASSIGN(std::uint8_t type_byte, in_.U8());
  auto element = BinaryTypeFromByte(type_byte);
  if (!element) return in_.FailAt(type_offset, "unknown element type " + std::to_string(type_byte));
  NRBF_ASSIGN(array.element_type, ReadAdditionalInfo(*element));
  const bool jagged = *kind == BinaryArrayType::Jagged || *kind == BinaryArrayType::JaggedOffset;
  if (jagged && !IsArrayType(array.element_type)) {
    return in_.FailAt(type_offset, "jagged array of " + array.element_type.Describe() + ", which is not an array type");
  }
  // Both are taken out before the array is moved into its node, after which the local must not be
  // relied on.
  const bool primitive = array.element_type.kind == BinaryType::Primitive;
  const PrimitiveType primitive_type = array.element_type.primitive;
  NRBF_ASSIGN(NodeRef node, AddArrayNode(id, offset));
  ArrayAt(node) = std::move(array);
  if (primitive) {
    NRBF_CHECK(ReadPrimitiveElements(node, primitive_type, total));
  } else if (total > 0) {
    NRBF_CHECK(PushFrame({node, true, 0, total}));
  }
  return node;
}

// Hands back an index rather than a pointer, because nodes may move as the vector grows. The node
// holds no shape or element type until the caller fills them in.
Result<NodeRef> Decoder::AddArrayNode(std::int32_t id, std::size_t offset) {
  const NodeRef node{static_cast<std::uint32_t>(graph_.nodes.size())};
  NRBF_CHECK(RegisterId(id, {false, node}, offset));
  Node& made = graph_.nodes.emplace_back();
  made.id = id;
  made.MakeArray();
  return node;
}

// Only for a node known to be an array. Do not keep the reference across a call that may add
// nodes.
ArrayNode& Decoder::ArrayAt(NodeRef node) { return *graph_.nodes[node.index].AsArray(); }

Status Decoder::ReadPrimitiveElements(NodeRef node, PrimitiveType type, std::int64_t count) {
  // Checked before anything is allocated: a claimed length needs its bytes to be there.
  const int fixed = FixedSize(type);
  // 1,000 Int32 values need 4,000 bytes. Types without a fixed size are taken at one byte per
  // element, which also holds for Char: a four-byte character fills just two elements.
  const std::int64_t least = count * (fixed > 0 ? fixed : 1);
  if (least > static_cast<std::int64_t>(in_.remaining())) {
    return in_.Fail("array of " + std::to_string(count) + " " + std::string(Name(type)) +
                    " values is longer than the bytes left");
  }
  // The whole array is counted in one go before the reserve, so the limit applies before the
  // memory is taken.
  NRBF_CHECK(CountValues(count, in_.offset()));
  auto& entries = ArrayAt(node).entries;
  entries.reserve(static_cast<std::size_t>(count));
  // Characters and elements do not match one to one, so the loop below would not do for Char.
  if (type == PrimitiveType::Char) return ReadChars(entries, count);
  for (std::int64_t i = 0; i < count; ++i) {
    ArrayEntry& e = entries.emplace_back();
    e.index = static_cast<std::uint32_t>(i);
    NRBF_CHECK(ReadPrimitiveInline(type, e.value));
  }
  return {};
}

}  // namespace engine::nrbf::detail
