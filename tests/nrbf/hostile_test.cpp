/*
 * Feeds ReadGraph streams written byte by byte and checks that malformed ones are refused for the
 * expected reason, while unusual but valid ones are read. TestStream writes the records, and
 * Refusal turns the outcome into text that can be searched. The cases cover cut streams, broken
 * structure, id and library rules, untyped records, huge length claims and the ReadLimits. Where a
 * limit is tested, the same or a similar stream is also read under wider limits, which shows that
 * the limit alone causes the refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/reader.h"
#include "test_stream.h"
#include "test_vectors.h"

namespace engine::nrbf {
namespace {

using testing::TestStream;

// Success gives the word "accepted" and not an empty string, so a stream that wrongly passes fails
// the search for its reason and says so in the test output.
std::string Refusal(const std::vector<std::uint8_t>& bytes, const ReadLimits& limits = {}) {
  auto graph = ReadGraph(bytes, limits);
  return graph ? std::string("accepted") : graph.error().reason;
}

// System class "C" with one member of the given type byte and extra type info.
TestStream OneMember(std::uint8_t type, std::initializer_list<std::uint8_t> info = {}) {
  // Stops right after the type info: the caller must add the member's value and End. In the cases
  // below, type 0 is a primitive and 7 a primitive array, each with one byte for the primitive
  // type; 1 is a string, 2 an object, and 4 a class followed by its name and library id.
  TestStream s;
  s.Header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(type).Bytes(info);
  return s;
}

TEST(HostileTest, EveryTruncationOfEveryValidStreamIsRefused) {
  for (const auto& name : testing::VectorNames("valid")) {
    const auto bytes = testing::VectorBytes("valid", name);
    // n runs from 0 to one byte short of the full size, so the empty stream is tried and the
    // complete, valid one is not.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      ASSERT_FALSE(ReadGraph(prefix)) << name << " cut to " << n << " bytes";
    }
  }
}

// Several cases hold a record that is valid by itself but stands in the wrong slot. The slot's
// declared type decides, whether the value is written in place, reached by a reference or built
// from an earlier class by id. An Int32 slot takes raw bytes and no record: there the null byte 10
// and the MessageEnd byte become the first two of four value bytes, so the stream ends early.
TEST(HostileTest, StructuralFaultsAreRefusedWithTheirReason) {
  struct Case {
    // Used only in the failure message, to tell which case went wrong.
    const char* what;
    // A record begins with its type byte: here 6 is a string, 12 a library, 9 a reference, 10 a
    // null, 15 a primitive array, 16 an object array and 17 a string array. U8(6).I32(1).Str("x")
    // is thus the string "x" with object id 1.
    std::vector<std::uint8_t> bytes;
    // A part of the expected reason, not the whole of it, so text around it may change freely.
    const char* reason;
  };
  // Many numbers sit just past a bound. 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits.
  // Length 2 at lower bound 2147483647 needs an index beyond Int32. The prefix FF FF FF FF 07 is a
  // string length of 2147483647, while a sixth group is refused whatever it holds. C1 81 spells
  // "A" in two bytes where one is enough, ED A0 80 is U+D800 and F4 90 80 80 is U+110000.
  const std::vector<Case> cases = {
      {"empty stream", {}, "stream ends early"},
      {"no header", TestStream().U8(6).I32(1).Str("x").End().bytes, "does not start with a SerializedStreamHeader"},
      {"no MessageEnd", TestStream().Header().U8(6).I32(1).Str("x").bytes, "stream ends early"},
      {"byte after MessageEnd", TestStream().Header().U8(6).I32(1).Str("x").End().U8(0).bytes, "bytes after the end"},
      {"second header", TestStream().Header().Header().End().bytes, "SerializedStreamHeader cannot stand at the top level"},
      {"reference at top level", TestStream().Header().U8(9).I32(1).End().bytes, "MemberReference cannot stand at the top level"},
      {"null at top level", TestStream().Header().U8(10).End().bytes, "ObjectNull cannot stand at the top level"},
      {"record type 18", TestStream().Header().U8(18).End().bytes, "unknown record type 18"},
      {"record type 23", TestStream().Header().U8(23).End().bytes, "unknown record type 23"},
      {"record type 64", TestStream().Header().U8(64).End().bytes, "unknown record type 64"},
      {"method return", TestStream().Header().U8(22).End().bytes, "remoting method records are not supported"},
      {"duplicate id", TestStream().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End().bytes, "object id 1 appears twice"},
      {"library id clashes with an object", TestStream().Header().U8(6).I32(1).Str("a").U8(12).I32(1).Str("L").End().bytes, "object id 1 appears twice"},
      {"library id 0", TestStream().Header().U8(12).I32(0).Str("L").U8(6).I32(1).Str("a").End().bytes, "library id 0 is not positive"},
      {"unnamed library", TestStream().Header().U8(12).I32(2).Str("").U8(6).I32(1).Str("a").End().bytes, "library without a name"},
      {"undeclared library", TestStream().Header().U8(5).I32(1).Str("C").I32(0).I32(7).End().bytes, "library 7 was not declared before"},
      {"ClassWithId without metadata", TestStream().Header().U8(1).I32(1).I32(5).End().bytes, "ClassWithId refers to class 5"},
      {"member count beyond the bytes", TestStream().Header().U8(4).I32(1).Str("C").I32(1000000).End().bytes, "member count 1000000 does not fit"},
      {"negative member count", TestStream().Header().U8(4).I32(1).Str("C").I32(-1).End().bytes, "member count -1 does not fit"},
      {"unbalanced type name", TestStream().Header().U8(4).I32(1).Str("InvalidTypeName[]]").I32(0).End().bytes, "unbalanced brackets"},
      {"empty type name", TestStream().Header().U8(4).I32(1).Str("").I32(0).End().bytes, "empty type name"},
      {"member type 8", OneMember(8).U8(10).End().bytes, "unknown member type 8"},
      {"primitive type 0", OneMember(0, {0}).End().bytes, "unknown primitive type 0"},
      {"primitive type 4", OneMember(0, {4}).End().bytes, "unknown primitive type 4"},
      {"primitive type 17", OneMember(0, {17}).End().bytes, "unknown primitive type 17"},
      {"primitive type 18", OneMember(7, {18}).End().bytes, "unknown primitive type 18"},
      {"string length of six groups", TestStream().Header().U8(6).I32(1).Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).End().bytes, "string length prefix is too large"},
      {"string longer than the stream", TestStream().Header().U8(6).I32(1).Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).End().bytes, "longer than the bytes left"},
      {"overlong UTF-8", TestStream().Header().U8(6).I32(1).Bytes({2, 0xC1, 0x81}).End().bytes, "bad UTF-8 in a string"},
      {"encoded surrogate", TestStream().Header().U8(6).I32(1).Bytes({3, 0xED, 0xA0, 0x80}).End().bytes, "bad UTF-8 in a string"},
      {"beyond U+10FFFF", TestStream().Header().U8(6).I32(1).Bytes({4, 0xF4, 0x90, 0x80, 0x80}).End().bytes, "bad UTF-8 in a string"},
      {"dangling reference", OneMember(1).U8(9).I32(9).End().bytes, "reference to object 9, which the stream does not hold"},
      {"string slot refers to an array", OneMember(1).U8(9).I32(2).U8(15).I32(2).I32(0).U8(8).End().bytes, "an array of Int32 where String belongs"},
      {"int[] slot refers to a string[]", OneMember(7, {8}).U8(9).I32(2).U8(17).I32(2).I32(0).End().bytes, "an array of String where Int32[] belongs"},
      {"int[] slot holds a long[] in place", OneMember(7, {8}).U8(15).I32(2).I32(0).U8(9).End().bytes, "an array of Int64 where Int32[] belongs"},
      {"class member of an undeclared library", OneMember(4).Str("D").I32(5).End().bytes, "library 5 was not declared"},
      {"system class in a class slot", TestStream().Header().U8(12).I32(2).Str("L").U8(5).I32(1).Str("C").I32(1).Str("m").U8(4).Str("D").I32(2).I32(2).U8(4).I32(3).Str("D").I32(0).End().bytes, "SystemClassWithMembersAndTypes cannot stand in a Class slot"},
      {"system class by id in a class slot", TestStream().Header().U8(12).I32(2).Str("L").U8(4).I32(1).Str("S").I32(0).U8(5).I32(3).Str("C").I32(1).Str("m").U8(4).Str("D").I32(2).I32(2).U8(1).I32(4).I32(1).End().bytes, "system class S where Class D (L) belongs"},
      {"null in a primitive slot is a raw value", OneMember(0, {8}).U8(10).End().bytes, "stream ends early"},
      {"boxed primitive in a string slot", OneMember(1).U8(8).U8(8).I32(5).End().bytes, "a boxed primitive in a String slot"},
      {"run of nulls in a class", OneMember(2).U8(13).U8(1).End().bytes, "a run of nulls outside an array"},
      {"run of nulls beyond the array", TestStream().Header().U8(16).I32(1).I32(3).U8(13).U8(4).End().bytes, "run of nulls is longer than the array slots left"},
      {"too many nulls for the slots left", TestStream().Header().U8(16).I32(1).I32(3).U8(10).U8(14).I32(3).End().bytes, "run of nulls is longer than the array slots left"},
      {"array longer than .NET allows", TestStream().Header().U8(16).I32(1).I32(2147483592).End().bytes, "array length 2147483592 is out of range"},
      {"rectangular product too large", TestStream().Header().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(2).End().bytes, "more elements than .NET allows"},
      {"rectangular of rank 1", TestStream().Header().U8(7).I32(1).U8(2).I32(1).I32(1).U8(2).End().bytes, "rectangular array of rank 1"},
      {"rank 33", TestStream().Header().U8(7).I32(1).U8(2).I32(33).End().bytes, "array rank 33 is out of range"},
      {"lower bound overflows", TestStream().Header().U8(7).I32(1).U8(3).I32(1).I32(2).I32(2147483647).U8(2).End().bytes, "leaves no room for its length"},
      {"int array without its data", TestStream().Header().U8(15).I32(1).I32(1000).U8(8).End().bytes, "array of 1000 Int32 values is longer than the bytes left"},
      {"DateTime beyond year 9999", OneMember(0, {13}).Bytes({0, 0, 0, 0, 0, 0, 0, 0x3F}).End().bytes, "DateTime ticks are out of range"},
      {"decimal with letters", OneMember(0, {5}).Str("1e5").End().bytes, "decimal text is not a number"},
      {"decimal with 29 places", OneMember(0, {5}).Str("0.00000000000000000000000000001").End().bytes, "more than 28 decimal places"},
      {"four-byte char", OneMember(0, {3}).Bytes({0xF0, 0x9F, 0x98, 0x80}).End().bytes, "bad UTF-8 in a char"},
      {"char array ends inside a pair", TestStream().Header().U8(15).I32(1).I32(1).U8(3).Bytes({0xF0, 0x9F, 0x98, 0x80}).End().bytes, "ends inside a surrogate pair"},
      {"root is a library", TestStream(TestStream().Header(2)).U8(12).I32(2).Str("L").U8(6).I32(1).Str("a").End().bytes, "root object 2 is not in the stream"},
  };
  // EXPECT and not ASSERT, so one failing case does not hide the ones after it.
  for (const Case& c : cases) {
    EXPECT_NE(Refusal(c.bytes).find(c.reason), std::string::npos) << c.what << ": " << Refusal(c.bytes);
  }
}

TEST(HostileTest, NegativeIdsOfValuesWrittenInPlaceMayRepeat) {
  // Two in-place records with the same negative id: the later one answers to it.
  TestStream s;
  // An object array with id 1 and two slots, filled by the two records that follow.
  s.Header().U8(16).I32(1).I32(2);
  s.U8(4).I32(-2).Str("S").I32(1).Str("v").U8(0).U8(8).I32(10);
  // A ClassWithId whose own id and class id are both -2: the layout must be taken from the first
  // record although the new object claims the same id. Its value is 20.
  s.U8(1).I32(-2).I32(-2).I32(20).End();
  auto graph = ReadGraph(s.bytes);
  ASSERT_TRUE(graph) << graph.error().Describe();
  EXPECT_EQ(graph->AsArray(graph->root)->entries.size(), 2u);
}

TEST(HostileTest, ALibraryMayComeJustBeforeTheRecordThatNeedsIt) {
  TestStream s;
  s.Header().U8(16).I32(1).I32(1);
  // The library record stands inside the array but takes none of its slots: the single slot is
  // filled by the NS.C object.
  s.U8(12).I32(2).Str("Lib").U8(5).I32(3).Str("NS.C").I32(1).Str("x").U8(0).U8(8).I32(2).I32(7).End();
  auto graph = ReadGraph(s.bytes);
  ASSERT_TRUE(graph) << graph.error().Describe();
  EXPECT_EQ(graph->layouts.back().library, "Lib");
}

TEST(HostileTest, RecordsWithoutMemberTypesHoldRecordsInEverySlot) {
  // Untyped records carry no member types, so each value must be a record of its own.
  TestStream typed_values;
  typed_values.Header().U8(2).I32(1).Str("C").I32(2).Str("a").Str("b");
  // The two 8s differ in meaning: the first is the record type of a boxed primitive, the second
  // the primitive type Int32. The reader unwraps the box, so the member holds a plain 5.
  typed_values.U8(8).U8(8).I32(5).U8(6).I32(2).Str("s").End();
  auto graph = ReadGraph(typed_values.bytes);
  ASSERT_TRUE(graph) << graph.error().Describe();
  EXPECT_EQ(std::get<std::int32_t>(graph->AsClass(graph->root)->values[0]), 5);

  TestStream raw_values;
  // The member's value is a raw Int32 5 with no record around it. Its first byte, 05, is therefore
  // taken as the type of a new class record, which the few bytes left cannot complete.
  raw_values.Header().U8(12).I32(2).Str("L").U8(3).I32(1).Str("C").I32(1).Str("a").I32(2).I32(5).End();
  EXPECT_FALSE(ReadGraph(raw_values.bytes));
}

TEST(HostileTest, HugeClaimsCostNoMemoryBeforeTheirBytesArrive) {
  // A string array claiming .NET's maximum length, filled by one run of nulls: read in O(1).
  TestStream s;
  // 2147483591 is the largest length accepted; the table above refuses 2147483592. Record 14 is a
  // run of nulls with a 32-bit count, here equal to the length, so it fills the array in one step.
  s.Header().U8(17).I32(1).I32(2147483591).U8(14).I32(2147483591).End();
  auto graph = ReadGraph(s.bytes);
  ASSERT_TRUE(graph) << graph.error().Describe();
  // Null slots from the run are not stored as entries, so an empty list here does not mean an
  // array of length 0.
  EXPECT_TRUE(graph->AsArray(graph->root)->entries.empty());
  // The same claim followed by nothing ends the stream early instead of allocating.
  TestStream cut;
  cut.Header().U8(17).I32(1).I32(2147483591).End();
  // The length itself passes, since a short run of nulls could fill it. The reader then looks for
  // the first element and meets MessageEnd. An Int32 array differs: its size in bytes is known, so
  // the table expects that claim to be refused against the bytes left.
  EXPECT_NE(Refusal(cut.bytes).find("MessageEnd cannot stand in a String slot"), std::string::npos);
}

TEST(HostileTest, LimitsBoundRecordsValuesMembersDepthAndSize) {
  TestStream many;
  many.Header().U8(16).I32(1).I32(50);
  // Each element is a boxed Int32 of six bytes, so the fifty take 300 bytes and exceed the
  // 100-byte limit tried below.
  for (int i = 0; i < 50; ++i) many.U8(8).U8(8).I32(i);
  many.End();
  // The default limits accept the stream. Each check after it lowers one limit and leaves the
  // others at their defaults, so its reason can come from that limit only.
  ASSERT_TRUE(ReadGraph(many.bytes));
  EXPECT_NE(Refusal(many.bytes, {.max_records = 20}).find("more than 20 records"), std::string::npos);
  EXPECT_NE(Refusal(many.bytes, {.max_values = 20}).find("more than 20 values"), std::string::npos);
  EXPECT_NE(Refusal(many.bytes, {.max_input_bytes = 100}).find("larger than the limit"), std::string::npos);

  TestStream members;
  members.Header().U8(2).I32(1).Str("C").I32(30);
  for (int i = 0; i < 30; ++i) members.Str("m" + std::to_string(i));
  // An untyped class needs a record for each member; 10 is a null, the shortest one.
  for (int i = 0; i < 30; ++i) members.U8(10);
  members.End();
  ASSERT_TRUE(ReadGraph(members.bytes));
  EXPECT_NE(Refusal(members.bytes, {.max_members = 10}).find("more than 10 class members"), std::string::npos);
}

// Structs nested in place `depth` deep: the decoder keeps its work on its own stack.
std::vector<std::uint8_t> NestedStructs(int depth) {
  TestStream s;
  s.Header().U8(12).I32(2).Str("L");
  // Class N has one member, of type N itself. Of the two closing 2s, the first is the library of
  // the member's type and the second the library of the class.
  s.U8(5).I32(1).Str("N").I32(1).Str("inner").U8(4).Str("N").I32(2).I32(2);
  // Each pass writes an object of class 1 as the `inner` value of the one before, with ids -3, -4,
  // -5 and so on. The null after the loop closes the innermost object.
  for (int i = 0; i < depth; ++i) s.U8(1).I32(-3 - i).I32(1);
  s.U8(10).End();
  return s.bytes;
}

TEST(HostileTest, DeepNestingNeedsNoCallStackAndIsBounded) {
  ASSERT_TRUE(ReadGraph(NestedStructs(500)));
  // 5000 levels pass the default depth limit of 1000 named in the reason, while the 500 above stay
  // below it.
  EXPECT_NE(Refusal(NestedStructs(5000)).find("records nest deeper than 1000"), std::string::npos);
  // With the limit raised, depth costs heap memory and no call stack; a decoder that called itself
  // per level could overflow the stack here.
  auto deep = ReadGraph(NestedStructs(100000), {.max_depth = 200000});
  ASSERT_TRUE(deep) << deep.error().Describe();
  // The outermost object plus 100000 nested ones; the closing null adds no node.
  EXPECT_EQ(deep->nodes.size(), 100001u);
}

}  // namespace
}  // namespace engine::nrbf
