#pragma once

// Internal to the writer: the state of one serialization run (encoder*.cpp).

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/byte_writer.h"
#include "platform/nrbf/graph.h"
#include "platform/nrbf/result.h"

namespace engine::nrbf::detail {

class Encoder {
 public:
  // The graph must be one ValidateGraph accepts.
  explicit Encoder(const Graph& graph);
  std::vector<std::uint8_t> Run();

 private:
  // An object waiting to be written at the top level. Objects met in a member had their
  // library looked at together with their holder's members; objects met as array elements
  // have it looked at when their turn comes, as .NET does.
  struct Task {
    NodeRef node;
    bool library_known = false;
  };
  // Members or elements still to write, kept on an explicit stack.
  struct Frame {
    NodeRef node;
    bool is_array = false;
    std::int64_t next = 0;    // member index or element position
    std::size_t entry = 0;    // next stored array entry
    bool delayed_nulls = false;
  };

  // encoder.cpp: records of classes and strings, slots
  void WriteTopLevel(NodeRef node);
  void BeginClass(NodeRef node);
  void WriteClassMetadata(const ClassLayout& layout, std::int32_t id);
  void WriteTypeInfo(const MemberType& t);
  void StepClass(Frame f);
  void WriteSlot(const MemberType& declared, const Value& v, bool in_array);
  void WriteNodeInSlot(NodeRef node, bool in_array);
  void WriteStringInSlot(NodeRef node);
  void WriteReference(std::int32_t id);
  void EnsureLibrary(std::string_view library);
  void EnsureLibraryOfNode(NodeRef node);
  void EnsureLibraryOfLayout(std::uint32_t layout);
  static std::string_view LibraryOfType(const MemberType& t);

  // encoder_arrays.cpp
  void BeginArray(NodeRef node);
  void StepArray(Frame f);
  void WriteNullRun(std::int64_t count);
  void FlushNulls();
  void WritePrimitive(const Value& v);
  // The same, with Int32 (most values of a save) written without a call.
  void WritePrimitiveInline(const Value& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) {
      out_.I32(*i);
    } else {
      WritePrimitive(v);
    }
  }
  void WritePrimitiveElements(const ArrayNode& a);

  const Graph& g_;
  ByteWriter out_;
  std::int32_t next_id_ = 1;
  std::vector<std::int32_t> ids_;  // per node; 0 until the node is met
  std::unordered_map<std::string_view, std::int32_t> library_ids_;  // names live in the graph
  // Per layout: its own library, and those of its member types, are written already.
  std::vector<bool> layout_library_written_;
  std::vector<bool> member_libraries_written_;
  // The metadata last written for a class (name and library), kept under the first layout of
  // that class: later objects of an equal layout refer to it.
  struct WrittenClass {
    std::uint32_t layout = 0;
    std::int32_t id = 0;  // 0 until written
  };
  std::vector<std::uint32_t> class_of_layout_;
  std::vector<WrittenClass> written_classes_;
  std::deque<Task> queue_;
  std::vector<Frame> frames_;
  std::int64_t pending_nulls_ = 0;
};

}  // namespace engine::nrbf::detail
