/*
 * Writes arrays, runs of nulls and primitive values for Encoder. BeginArray writes an array's
 * header; primitive elements follow at once, while others are left to a frame that StepArray
 * advances by one gap or one entry per call. Entries are sparse, and a position without one is
 * null. Such nulls are either written where they stand or counted in pending_nulls_, which
 * FlushNulls turns into a record before anything else goes out.
 */
#include <bit>

#include "platform/nrbf/decimal_text.h"
#include "platform/nrbf/encoder.h"
#include "platform/nrbf/utf8.h"

namespace engine::nrbf::detail {

void Encoder::BeginArray(NodeRef node) {
  const ArrayNode& a = *g_.nodes[node.index].AsArray();
  const MemberType& element = a.element_type;
  // WriteTypeInfo needs the library's id further down, and a library record cannot stand inside
  // the array's own header.
  EnsureLibrary(LibraryOfType(element));
  FlushNulls();
  const std::int32_t id = ids_[node.index];
  const bool single = a.array_type == BinaryArrayType::Single;
  if (single && element.kind == BinaryType::Primitive) {
    out_.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
    out_.I32(id);
    out_.I32(a.lengths[0]);
    out_.U8(static_cast<std::uint8_t>(element.primitive));
  } else if (single && element.kind == BinaryType::String) {
    out_.U8(static_cast<std::uint8_t>(RecordType::ArraySingleString));
    out_.I32(id);
    out_.I32(a.lengths[0]);
  } else if (single && element.kind == BinaryType::Object) {
    out_.U8(static_cast<std::uint8_t>(RecordType::ArraySingleObject));
    out_.I32(id);
    out_.I32(a.lengths[0]);
  } else {
    // A 2 by 3 rectangular Int32 array takes this branch: rank 2, lengths 2 and 3, then the kind
    // Primitive and the type byte of Int32.
    out_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
    out_.I32(id);
    out_.U8(static_cast<std::uint8_t>(a.array_type));
    out_.I32(static_cast<std::int32_t>(a.lengths.size()));
    for (std::int32_t len : a.lengths) out_.I32(len);
    if (HasLowerBounds(a.array_type)) {
      for (std::int32_t bound : a.lower_bounds) out_.I32(bound);
    }
    out_.U8(static_cast<std::uint8_t>(element.kind));
    WriteTypeInfo(element);
  }
  if (element.kind == BinaryType::Primitive) {
    WritePrimitiveElements(a);
    return;
  }
  // .NET holds back the nulls of a one-dimensional array and writes each run as one record;
  // in jagged and rectangular arrays it writes every null on its own.
  const bool delayed = a.array_type == BinaryArrayType::Single || a.array_type == BinaryArrayType::SingleOffset;
  if (a.Length() > 0) frames_.push_back({node, true, 0, 0, delayed});
}

// Entries must be in rising index order. For a delayed array of length 5 with one entry at 3, the
// steps count 3 nulls, flush them and write the entry, count 1 more null, then flush that and pop
// the frame.
void Encoder::StepArray(Frame f) {
  const ArrayNode& a = *g_.nodes[f.node.index].AsArray();
  const std::int64_t length = a.Length();
  if (f.next >= length) {
    FlushNulls();
    frames_.pop_back();
    return;
  }
  const std::int64_t present = f.entry < a.entries.size() ? a.entries[f.entry].index : length;
  if (present > f.next) {
    const std::int64_t gap = present - f.next;
    frames_.back().next = present;
    if (f.delayed_nulls) {
      pending_nulls_ += gap;
    } else {
      WriteNullRun(gap);
    }
    return;
  }
  // Both counters move before WriteSlot, which may push a frame on top; f still holds the old
  // entry number.
  frames_.back().next += 1;
  frames_.back().entry += 1;
  WriteSlot(a.element_type, a.entries[f.entry].value, /*in_array=*/true);
}

void Encoder::WriteNullRun(std::int64_t count) {
  FlushNulls();
  // One record per null as .NET does, except that a long run is compressed so that no graph
  // can make the output explode.
  if (count < 256) {
    for (std::int64_t i = 0; i < count; ++i) out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    return;
  }
  // From 256 on, the run takes five bytes whatever its length: the record type and an Int32 count.
  out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
  out_.I32(static_cast<std::int32_t>(count));
}

// One null takes one byte, 2 to 255 take two because the count fits in a byte, and longer runs
// take five. With nothing pending the call writes nothing, so callers can flush before each record
// without asking.
void Encoder::FlushNulls() {
  if (pending_nulls_ == 0) return;
  if (pending_nulls_ == 1) {
    out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
  } else if (pending_nulls_ < 256) {
    out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
    out_.U8(static_cast<std::uint8_t>(pending_nulls_));
  } else {
    out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
    out_.I32(static_cast<std::int32_t>(pending_nulls_));
  }
  pending_nulls_ = 0;
}

void Encoder::WritePrimitive(const Value& v) {
  struct Visitor {
    ByteWriter& out;
    // Nulls and nodes have no primitive bytes; these two overloads let std::visit accept those
    // alternatives of Value.
    void operator()(std::monostate) const {}
    void operator()(NodeRef) const {}
    void operator()(bool b) const { out.U8(b ? 1 : 0); }
    void operator()(std::uint8_t b) const { out.U8(b); }
    void operator()(std::int8_t b) const { out.U8(static_cast<std::uint8_t>(b)); }
    void operator()(Char c) const {
      std::string text;
      utf8::Append(c.unit, text);
      out.Raw(text);
    }
    void operator()(const Decimal& d) const { out.LengthPrefixedString(FormatDecimal(d)); }
    // The bits are copied unchanged, so negative zero and NaN payloads are kept.
    void operator()(double d) const { out.U64(std::bit_cast<std::uint64_t>(d)); }
    void operator()(float f) const { out.U32(std::bit_cast<std::uint32_t>(f)); }
    void operator()(std::int16_t i) const { out.U16(static_cast<std::uint16_t>(i)); }
    void operator()(std::uint16_t i) const { out.U16(i); }
    void operator()(std::int32_t i) const { out.I32(i); }
    void operator()(std::uint32_t i) const { out.U32(i); }
    void operator()(std::int64_t i) const { out.U64(static_cast<std::uint64_t>(i)); }
    void operator()(std::uint64_t i) const { out.U64(i); }
    void operator()(TimeSpan t) const { out.U64(static_cast<std::uint64_t>(t.ticks)); }
    void operator()(DateTime t) const {
      // The kind goes into the top two bits: kind 1 sets bit 62 and kind 2 sets bit 63. It is
      // widened before the shift, and the ticks must stay below 2^62 to leave those bits free.
      out.U64(static_cast<std::uint64_t>(t.ticks) | (static_cast<std::uint64_t>(t.kind) << 62));
    }
  };
  std::visit(Visitor{out_}, v);
}

// Only stored entries are written, so a primitive array needs one for each position, or its bytes
// fall short of the length in the header.
void Encoder::WritePrimitiveElements(const ArrayNode& a) {
  if (a.element_type.primitive == PrimitiveType::Char) {
    // Written as one UTF-8 text, so a surrogate pair becomes one four-byte character.
    std::u16string units;
    units.reserve(a.entries.size());
    for (const ArrayEntry& e : a.entries) units.push_back(std::get<Char>(e.value).unit);
    out_.Raw(utf8::FromUtf16(units).value_or(std::string()));
    return;
  }
  for (const ArrayEntry& e : a.entries) WritePrimitiveInline(e.value);
}

}  // namespace engine::nrbf::detail
