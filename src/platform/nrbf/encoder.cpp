/*
 * Turns an object graph into a BinaryFormatter stream. Run gives the root id 1, writes the header
 * and works through a first-in, first-out queue of objects. WriteTopLevel starts the record of
 * each one, and the members or elements still due come from a stack of frames, which is emptied
 * before the next object is taken. A slot that meets a new object writes a reference and queues
 * the object, while strings and value types are written on the spot. Library records must precede
 * the records naming them, and pending nulls must be flushed before another record goes out.
 */
#include "platform/nrbf/encoder.h"

#include <string>
#include <unordered_map>

#include "platform/nrbf/validate.h"
#include "platform/nrbf/writer.h"

namespace engine::nrbf {

Result<std::vector<std::uint8_t>> WriteGraph(const Graph& graph) {
  // The encoder indexes nodes, layouts and values without checks of its own, so it relies on the
  // graph having passed ValidateGraph.
  NRBF_CHECK(ValidateGraph(graph));
  return detail::Encoder(graph).Run();
}

std::vector<std::uint8_t> WriteGraph(const CheckedGraph& graph) { return detail::Encoder(graph.graph()).Run(); }

namespace detail {

Encoder::Encoder(const Graph& graph)
    : g_(graph),
      layout_library_written_(graph.layouts.size(), false),
      member_libraries_written_(graph.layouts.size(), false),
      class_of_layout_(graph.layouts.size()),
      written_classes_(graph.layouts.size()) {
  // Layouts that share library and name map to the first of them: if layouts 0 and 2 describe one
  // class, both entries hold 0. The line break keeps the two parts of the key apart.
  std::unordered_map<std::string, std::uint32_t> first_of_class;
  for (std::uint32_t i = 0; i < graph.layouts.size(); ++i) {
    const ClassLayout& layout = graph.layouts[i];
    class_of_layout_[i] = first_of_class.try_emplace(layout.library + '\n' + layout.name, i).first->second;
  }
}

std::vector<std::uint8_t> Encoder::Run() {
  // A guess from the streams the game writes; the buffer grows when it is short.
  out_.Reserve(64 + 40 * g_.nodes.size());
  ids_.assign(g_.nodes.size(), 0);
  ids_[g_.root.index] = next_id_++;
  out_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
  out_.I32(ids_[g_.root.index]);
  out_.I32(-1);
  out_.I32(1);
  out_.I32(0);
  queue_.push_back({g_.root, false});
  while (!queue_.empty()) {
    const Task task = queue_.front();
    queue_.pop_front();
    if (!task.library_known) EnsureLibraryOfNode(task.node);
    WriteTopLevel(task.node);
    while (!frames_.empty()) {
      // The frame is copied because a step may push onto frames_, which can move its contents.
      const Frame f = frames_.back();
      if (f.is_array) {
        StepArray(f);
      } else {
        StepClass(f);
      }
    }
  }
  out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
  return out_.Take();
}

// A string gets here only as the root, since WriteNodeInSlot writes the others directly in their
// slot.
void Encoder::WriteTopLevel(NodeRef node) {
  const auto& content = g_.nodes[node.index].content;
  if (const auto* s = std::get_if<StringNode>(&content)) {
    out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    out_.I32(ids_[node.index]);
    out_.LengthPrefixedString(s->text);
  } else if (std::holds_alternative<ArrayBox>(content)) {
    BeginArray(node);
  } else {
    BeginClass(node);
  }
}

void Encoder::BeginClass(NodeRef node) {
  const auto& c = std::get<ClassNode>(g_.nodes[node.index].content);
  const ClassLayout& layout = g_.layouts[c.layout];
  // Libraries first, in .NET's order: the class's own, then those of its members' values,
  // so that every library record comes before the record naming it.
  EnsureLibraryOfLayout(c.layout);
  for (std::size_t i = 0; i < layout.members.size(); ++i) {
    const MemberType& t = layout.members[i].type;
    if (t.kind == BinaryType::Primitive || t.kind == BinaryType::String) continue;
    const Value& v = c.values[i];
    if (const NodeRef* n = AsNode(v)) {
      EnsureLibraryOfNode(*n);
    } else if (IsNull(v)) {
      EnsureLibrary(LibraryOfType(t));
    }
  }
  // WriteTypeInfo looks up the library of each Class member with at(), which throws if the name is
  // absent. The declared types are therefore covered as well as the values, once per layout.
  if (!member_libraries_written_[c.layout]) {
    for (const MemberInfo& m : layout.members) EnsureLibrary(LibraryOfType(m.type));
    member_libraries_written_[c.layout] = true;
  }

  FlushNulls();
  const std::int32_t id = ids_[node.index];
  // Only the latest metadata of a class is kept. If three objects of one class use differing
  // layouts A, B, A, each writes full metadata; with A, A, B the second one refers to the first.
  WrittenClass& written = written_classes_[class_of_layout_[c.layout]];
  if (written.id != 0 && (written.layout == c.layout || g_.layouts[written.layout] == layout)) {
    out_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
    out_.I32(id);
    out_.I32(written.id);
  } else {
    WriteClassMetadata(layout, id);
    written = {c.layout, id};
  }
  // StepClass writes the members from here. For a value type this frame lies above its holder's,
  // so its members are finished before the holder goes on.
  if (!layout.members.empty()) frames_.push_back({node, false, 0, 0, false});
}

void Encoder::WriteClassMetadata(const ClassLayout& layout, std::int32_t id) {
  out_.U8(static_cast<std::uint8_t>(layout.is_system() ? RecordType::SystemClassWithMembersAndTypes
                                                       : RecordType::ClassWithMembersAndTypes));
  out_.I32(id);
  out_.LengthPrefixedString(layout.name);
  out_.I32(static_cast<std::int32_t>(layout.members.size()));
  for (const MemberInfo& m : layout.members) out_.LengthPrefixedString(m.name);
  for (const MemberInfo& m : layout.members) out_.U8(static_cast<std::uint8_t>(m.type.kind));
  for (const MemberInfo& m : layout.members) WriteTypeInfo(m.type);
  if (!layout.is_system()) out_.I32(library_ids_.at(layout.library));
}

void Encoder::WriteTypeInfo(const MemberType& t) {
  switch (t.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: out_.U8(static_cast<std::uint8_t>(t.primitive)); break;
    case BinaryType::SystemClass: out_.LengthPrefixedString(t.class_name); break;
    case BinaryType::Class:
      out_.LengthPrefixedString(t.class_name);
      out_.I32(library_ids_.at(t.library));
      break;
    default: break;
  }
}

// With members Int32, Int32, String, the first step writes both numbers and sets next to 2, the
// second writes the string and the third pops the frame.
void Encoder::StepClass(Frame f) {
  const auto& c = std::get<ClassNode>(g_.nodes[f.node.index].content);
  const ClassLayout& layout = g_.layouts[c.layout];
  if (f.next >= static_cast<std::int64_t>(layout.members.size())) {
    frames_.pop_back();
    return;
  }
  auto i = static_cast<std::size_t>(f.next);
  if (layout.members[i].type.kind == BinaryType::Primitive) {
    // A run of primitive members is only their bytes, so it is written in one go.
    FlushNulls();
    for (; i < layout.members.size() && layout.members[i].type.kind == BinaryType::Primitive; ++i) {
      WritePrimitiveInline(c.values[i]);
    }
    frames_.back().next = static_cast<std::int64_t>(i);
    return;
  }
  // Advance first: WriteSlot may push the frame of an inline value type, and back() would then be
  // that one.
  frames_.back().next += 1;
  WriteSlot(layout.members[i].type, c.values[i], /*in_array=*/false);
}

void Encoder::WriteSlot(const MemberType& declared, const Value& v, bool in_array) {
  if (IsNull(v)) {
    FlushNulls();
    out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    return;
  }
  if (const NodeRef* n = AsNode(v)) {
    WriteNodeInSlot(*n, in_array);
    return;
  }
  FlushNulls();
  if (declared.kind != BinaryType::Primitive) {
    // A primitive where an object is declared is boxed, so it carries its type.
    out_.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
    out_.U8(static_cast<std::uint8_t>(*PrimitiveTypeOf(v)));
  }
  WritePrimitive(v);
}

// The id is set as soon as a node is met, before its content is written, so a second meeting, even
// through a cycle, ends in a reference.
void Encoder::WriteNodeInSlot(NodeRef node, bool in_array) {
  std::int32_t& id = ids_[node.index];
  const auto& content = g_.nodes[node.index].content;
  if (std::holds_alternative<StringNode>(content)) {
    WriteStringInSlot(node);
    return;
  }
  if (id != 0) {
    WriteReference(id);
    return;
  }
  const auto* c = std::get_if<ClassNode>(&content);
  if (c && c->is_value_type) {
    // The counter moves on although the id is negative: with next_id_ at 7 the object gets -7 and
    // the next id is 8. BeginClass reads the id, so it must be set before the call.
    id = -(next_id_++);
    BeginClass(node);
    return;
  }
  id = next_id_++;
  queue_.push_back({node, !in_array});
  WriteReference(id);
}

void Encoder::WriteStringInSlot(NodeRef node) {
  std::int32_t& id = ids_[node.index];
  if (id != 0) {
    WriteReference(id);
    return;
  }
  FlushNulls();
  id = next_id_++;
  out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
  out_.I32(id);
  out_.LengthPrefixedString(std::get<StringNode>(g_.nodes[node.index].content).text);
}

void Encoder::WriteReference(std::int32_t id) {
  FlushNulls();
  out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
  out_.I32(id);
}

// Libraries draw ids from the same counter as objects, so no number is given out twice. An empty
// name, which LibraryOfType returns for kinds other than Class, needs no record.
void Encoder::EnsureLibrary(std::string_view library) {
  if (library.empty()) return;
  if (library_ids_.contains(library)) return;
  FlushNulls();
  const std::int32_t id = next_id_++;
  library_ids_.emplace(library, id);
  out_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
  out_.I32(id);
  out_.LengthPrefixedString(library);
}

void Encoder::EnsureLibraryOfNode(NodeRef node) {
  const auto& content = g_.nodes[node.index].content;
  if (const auto* c = std::get_if<ClassNode>(&content)) {
    EnsureLibraryOfLayout(c->layout);
  } else if (const ArrayNode* a = g_.nodes[node.index].AsArray()) {
    EnsureLibrary(LibraryOfType(a->element_type));
  }
}

void Encoder::EnsureLibraryOfLayout(std::uint32_t layout) {
  if (layout_library_written_[layout]) return;
  EnsureLibrary(g_.layouts[layout].library);
  layout_library_written_[layout] = true;
}

// The view points into t and library_ids_ may keep it as a key, so t must live in the graph and
// not be a temporary.
std::string_view Encoder::LibraryOfType(const MemberType& t) {
  return t.kind == BinaryType::Class ? std::string_view(t.library) : std::string_view();
}

}  // namespace detail
}  // namespace engine::nrbf
