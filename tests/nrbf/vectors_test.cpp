/*
 * Runs the reader over every stored stream: valid ones must decode and be written back byte for
 * byte, malformed ones must be refused. File names come from the folders, so a new stream is
 * covered as soon as it is added.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/nrbf/graph_equality.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"
#include "test_vectors.h"

namespace engine::nrbf {
namespace {

using testing::VectorBytes;
using testing::VectorNames;

TEST(VectorsTest, EveryValidStreamDecodes) {
  const auto names = VectorNames("valid");
  // Without a minimum count, an empty folder would let the loop pass without checking anything.
  ASSERT_GE(names.size(), 50u);
  for (const auto& name : names) {
    auto graph = ReadGraph(VectorBytes("valid", name));
    EXPECT_TRUE(graph) << name << ": " << graph.error().Describe();
  }
}

// Why each malformed stream must be refused; a stream added later without an entry here must
// still be refused, for any reason.
const std::map<std::string, std::string> kExpectedReasons = {
    {"array_single_negative_length", "array length -1 is out of range"},
    {"binaryarray_rank_zero", "array rank 0"},
    {"binaryarray_single_rank_two", "Single array of rank 2"},
    {"binaryarray_type_6", "unknown array kind 6"},
    {"byte_array_maxlength_no_data", "longer than the bytes left"},
    {"char_lone_lead_byte", "bad UTF-8 in a char"},
    {"decimal_out_of_range", "decimal is out of range"},
    {"duplicate_member_names", "member name appears twice"},
    {"fuzz_datetime_string_member_missing_info", "a boxed primitive in a String slot"},
    {"fuzz_datetime_systemclass_instead_of_primitive", "SerializedStreamHeader cannot stand in a SystemClass slot"},
    {"hdr_version_0_0", "unsupported format version 0.0"},
    {"hdr_version_1_1", "unsupported format version 1.1"},
    {"jagged_of_primitive_int32", "jagged array of Int32"},
    {"nullmultiple256_count_zero", "run of 0 nulls"},
    {"nullmultiple_count_negative", "run of -1 nulls"},
    {"object_id_zero", "object id 0 is reserved"},
    {"record_type_21_methodcall", "remoting method records are not supported"},
    {"root_id_missing", "root object 1 is not in the stream"},
    {"string_array_ref_to_library", "reference to library 2"},
    {"string_invalid_utf8", "bad UTF-8 in a string"},
    {"typename_with_assembly", "type name carries an assembly name"},
};

TEST(VectorsTest, EveryMalformedStreamIsRefusedForItsReason) {
  const auto names = VectorNames("malformed");
  ASSERT_GE(names.size(), 20u);
  for (const auto& name : names) {
    auto graph = ReadGraph(VectorBytes("malformed", name));
    // ASSERT, because a graph that was accepted has no error to read below.
    ASSERT_FALSE(graph) << name << " was accepted";
    // Describe may add a byte position around the reason, so the expected text is searched for as
    // a part and not compared whole.
    const std::string reason = graph.error().Describe();
    EXPECT_FALSE(graph.error().reason.empty()) << name;
    // find leaves the map untouched; a name without an entry has only the two checks above.
    auto expected = kExpectedReasons.find(name);
    if (expected != kExpectedReasons.end()) {
      EXPECT_NE(reason.find(expected->second), std::string::npos) << name << ": " << reason;
    }
  }
}

// Stricter than equal graphs: record order, object ids and the way runs of nulls are split must
// match the source as well. The comparison is with the original bytes, so a reader and writer that
// share the same mistake cannot hide it from each other.
TEST(VectorsTest, RewritingADecodedStreamGivesDotNetsBytes) {
  for (const auto& name : VectorNames("valid")) {
    const auto bytes = VectorBytes("valid", name);
    auto graph = ReadGraph(bytes);
    ASSERT_TRUE(graph) << name;
    auto written = WriteGraph(*graph);
    ASSERT_TRUE(written) << name << ": " << written.error().Describe();
    EXPECT_EQ(*written, bytes) << name;
  }
}

}  // namespace
}  // namespace engine::nrbf
