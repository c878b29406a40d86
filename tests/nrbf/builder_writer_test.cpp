/*
 * Describes object graphs with GraphBuilder and compares the written bytes with stored vectors, so
 * a difference in a capacity, a version or the order of records fails a test. The order of calls
 * is fixed: add the nodes, call Build with the root, then pass the graph to WriteGraph. The
 * remaining tests check the .NET growth rules by number and look at the errors for descriptions
 * that do not hold together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/builder.h"
#include "platform/nrbf/dotnet_names.h"
#include "platform/nrbf/writer.h"
#include "test_vectors.h"

namespace engine::nrbf {
namespace {

const MemberType kInt32 = MemberType::Of(PrimitiveType::Int32);
const std::string kTestsLibrary =
    "System.Runtime.Serialization.Formatters.Tests, Version=4.0.3.0, Culture=neutral, PublicKeyToken=9d77cc7ad39b68eb";
const std::string kPoint = "System.Runtime.Serialization.Formatters.Tests.Point";

// Builds with the given root and writes; the test compares against .NET's own bytes.
std::vector<std::uint8_t> Written(GraphBuilder& b, NodeRef root) {
  auto graph = b.Build(root);
  EXPECT_TRUE(graph) << graph.error().Describe();
  // EXPECT_TRUE does not stop the function, so a failed build has to return before the graph is
  // read. The empty result then fails the caller's comparison as well.
  if (!graph) return {};
  auto bytes = WriteGraph(*graph);
  EXPECT_TRUE(bytes) << bytes.error().Describe();
  return bytes ? std::move(bytes).value() : std::vector<std::uint8_t>{};
}

std::vector<Value> Ints(std::initializer_list<std::int32_t> v) { return {v.begin(), v.end()}; }

TEST(BuilderWriterTest, ListsComeOutAsDotNetWritesThem) {
  struct Case {
    const char* vector;
    std::vector<Value> items;
    ListShape shape;
  };
  // Where a shape is given, its capacity is part of the expected bytes: 3 for a list made from an
  // array, 27 for an empty list. An empty shape leaves the choice to AddList, and five items must
  // then match a list filled by five calls of Add, for which the growth rule tested below gives
  // capacity 8.
  const Case cases[] = {
      {"rt_list_int_5_7_9", Ints({5, 7, 9}), {.capacity = 3, .version = 0}},  // new List<int>(array)
      {"wf_list_int_1_to_5", Ints({1, 2, 3, 4, 5}), {}},                      // five calls of Add
      {"tk_list_int_capacity8", Ints({1, 2, 3, 5, 8}), {}},
      {"rt_list_int_empty", {}, {}},
      {"wf_list_int_capacity27", {}, {.capacity = 27, .version = 0}},
  };
  for (const Case& c : cases) {
    // A fresh builder for each case keeps the nodes of one list out of the next graph.
    GraphBuilder b;
    const NodeRef list = b.AddList(kInt32, c.items, c.shape);
    EXPECT_EQ(Written(b, list), testing::VectorBytes("valid", c.vector)) << c.vector;
  }
  GraphBuilder b;
  // An empty list needs just the name and library of its element class; the class itself is not
  // defined in this builder.
  const NodeRef points = b.AddList(MemberType::Class(kPoint, kTestsLibrary), {});
  EXPECT_EQ(Written(b, points), testing::VectorBytes("valid", "rt_list_point_empty"));
}

TEST(BuilderWriterTest, DictionariesComeOutAsDotNetWritesThem) {
  {
    GraphBuilder b;
    std::vector<std::pair<Value, Value>> entries = {{1, b.AddString("test")}, {2, b.AddString("another test")}};
    const NodeRef d = b.AddDictionary(kInt32, MemberType::String(), entries);
    EXPECT_EQ(Written(b, d), testing::VectorBytes("valid", "wf_dict_int_string_2"));
  }
  {
    GraphBuilder b;
    std::vector<std::pair<Value, Value>> entries = {{b.AddString("a"), b.AddString("1")}, {b.AddString("b"), b.AddString("2")}};
    const NodeRef d = b.AddDictionary(MemberType::String(), MemberType::String(), entries);
    EXPECT_EQ(Written(b, d), testing::VectorBytes("valid", "rt_dict_string_string_2"));
  }
  {
    GraphBuilder b;
    // Without entries the capacity is all that sets this dictionary apart from the empty one
    // below; the growth test expects a hash size of 7 for a capacity of 4.
    const NodeRef d = b.AddDictionary(kInt32, kInt32, {}, {.initial_capacity = 4});
    EXPECT_EQ(Written(b, d), testing::VectorBytes("valid", "rt_dict_int_int_capacity4"));
  }
  {
    GraphBuilder b;
    const NodeRef d = b.AddDictionary(kInt32, kInt32, {});
    EXPECT_EQ(Written(b, d), testing::VectorBytes("valid", "rt_dict_int_int_empty"));
  }
  {
    GraphBuilder b;
    const NodeRef d = b.AddDictionary(kInt32, MemberType::Class(kPoint, kTestsLibrary), {});
    EXPECT_EQ(Written(b, d), testing::VectorBytes("valid", "rt_dict_int_point_empty"));
  }
}

TEST(BuilderWriterTest, AClassWithArrayMembersComesOutAsDotNetWritesIt) {
  const std::string ns = "System.Runtime.Serialization.Formatters.Tests.";
  const std::string tree_name = ns + "Tree`1[[" + dotnet::QualifiedName(kInt32) + "]]";
  // Refers to the class by name, so the type can be used for the Left and Right members before
  // DefineClass has finished with the class itself.
  const MemberType tree_type = MemberType::Class(tree_name, kTestsLibrary);
  GraphBuilder b;
  const ClassType tree = b.DefineClass(tree_name, kTestsLibrary,
                                       {{"<Value>k__BackingField", kInt32},
                                        {"<Left>k__BackingField", tree_type},
                                        {"<Right>k__BackingField", tree_type}});
  const ClassType holder = b.DefineClass(ns + "ObjectWithArrays", kTestsLibrary,
                                         {{"IntArray", MemberType::ArrayOf(PrimitiveType::Int32)},
                                          {"StringArray", MemberType::StringArray()},
                                          {"TreeArray", MemberType::Class(tree_name + "[]", kTestsLibrary)},
                                          {"ByteArray", MemberType::ArrayOf(PrimitiveType::Byte)},
                                          {"JaggedArray", MemberType::SystemClass("System.Int32[][]")},
                                          {"MultiDimensionalArray", MemberType::SystemClass("System.Int32[,]")}});
  // Children are added before their parent, because AddObject takes their references as member
  // values. The two leaves leave Left and Right as default values.
  const NodeRef left = b.AddObject(tree, {2, {}, {}});
  const NodeRef right = b.AddObject(tree, {3, {}, {}});
  const std::vector<Value> trees = {b.AddObject(tree, {1, left, right})};
  const std::vector<Value> strings = {b.AddString("hello"), b.AddString("world")};
  std::vector<Value> bytes;
  // The counter is a std::uint8_t so that each Value holds a byte; an int counter would give
  // values of another type than the array's element type.
  for (std::uint8_t i = 0; i < 20; ++i) bytes.push_back(i);
  const std::vector<Value> rows = {b.AddInt32Array(std::vector<std::int32_t>{1, 2, 3}),
                                   b.AddInt32Array(std::vector<std::int32_t>{4, 5, 6, 7})};
  // Set up field by field because this array has two dimensions. Lengths 3 and 2 make 6 elements,
  // and the entries number them straight through from 0 to 5 with the values 1 to 6.
  ArrayNode grid;
  grid.array_type = BinaryArrayType::Rectangular;
  grid.lengths = {3, 2};
  grid.lower_bounds = {0, 0};
  grid.element_type = kInt32;
  for (std::uint32_t i = 0; i < 6; ++i) grid.entries.push_back({i, static_cast<std::int32_t>(i + 1)});

  // The six values stand in the order in which holder lists its members. The grid is moved in and
  // must not be used afterwards.
  const NodeRef root = b.AddObject(holder, {b.AddInt32Array({}), b.AddArray(MemberType::String(), strings),
                                            b.AddArray(tree_type, trees), b.AddArray(MemberType::Of(PrimitiveType::Byte), bytes),
                                            b.AddArray(MemberType::ArrayOf(PrimitiveType::Int32), rows),
                                            b.AddArrayNode(std::move(grid))});
  EXPECT_EQ(Written(b, root), testing::VectorBytes("valid", "rt_object_with_arrays"));
}

TEST(BuilderWriterTest, ClassArraysWriteTheFirstInstanceInFullAndTheRestById) {
  GraphBuilder b;
  const ClassType point = b.DefineClass(kPoint, kTestsLibrary, {{"X", kInt32}, {"Y", kInt32}});
  // Both objects share one ClassType, and their values follow the order of its members, X and then
  // Y.
  const std::vector<Value> points = {b.AddObject(point, {1, 2}), b.AddObject(point, {3, 4})};
  const NodeRef root = b.AddArray(MemberType::Class(kPoint, kTestsLibrary), points);
  EXPECT_EQ(Written(b, root), testing::VectorBytes("valid", "rt_point_array"));
}

TEST(BuilderWriterTest, GrowthRulesFollowDotNet) {
  // Pairs of item count and expected capacity: nothing for an empty list, 4 from the first item
  // on, then doubled whenever the list is full, so 9 items need 16 and 100 need 128.
  const std::pair<std::int32_t, std::int32_t> capacities[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {100, 128}};
  for (auto [count, capacity] : capacities) EXPECT_EQ(dotnet::ListCapacityAfterAdds(count), capacity) << count;

  struct Hash {
    std::int32_t capacity, count, size;
  };
  // Rows are starting capacity, number of adds and resulting hash size. A full table grows to the
  // next prime of the .NET table at or above twice its size: 3, 7, 17 (from 14), 37 (from 34), 89
  // (from 74), 197 (from 178). So the 4th add brings 7 and the 8th brings 17. A capacity of 12
  // starts at 17, which has room for 5 adds.
  const Hash sizes[] = {{0, 0, 0}, {0, 1, 3}, {0, 3, 3}, {0, 4, 7}, {0, 7, 7}, {0, 8, 17},
                        {0, 18, 37}, {0, 100, 197}, {4, 0, 7}, {4, 8, 17}, {12, 5, 17}};
  for (const Hash& h : sizes) {
    EXPECT_EQ(dotnet::DictionaryHashSizeAfterAdds(h.capacity, h.count), h.size) << h.capacity << "/" << h.count;
  }
  // The last prime of the table is returned unchanged, which fixes the edge between table lookup
  // and search.
  EXPECT_EQ(dotnet::HashPrime(7199369), 7199369);
  // Beyond the table: the next prime that is not one above a multiple of 101.
  EXPECT_EQ(dotnet::HashPrime(7199370), 7199371);
}

TEST(BuilderWriterTest, FaultsInADescriptionAreReportedByBuild) {
  GraphBuilder b;
  const ClassType point = b.DefineClass("P", "Lib", {{"X", kInt32}, {"Y", kInt32}});
  // AddObject still returns a reference for a wrong description; the fault comes out when Build is
  // called. That is why each faulty description here has a builder of its own.
  const NodeRef p = b.AddObject(point, {1});
  auto missing = b.Build(p);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().reason, "P needs 2 values, got 1");

  GraphBuilder c;
  const ClassType q = c.DefineClass("Q", "Lib", {{"X", kInt32}, {"Name", MemberType::String()}});
  // The value 1 would fit an Int32, but a Value keeps the type it was made with, and the builder
  // is expected to refuse it and not to convert it.
  const NodeRef wrong = c.AddObject(q, {std::int64_t{1}, c.AddString("n")});
  auto refused = c.Build(wrong);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().reason.find("Q.X: a Int64 where Int32 belongs"), std::string::npos) << refused.error().reason;

  GraphBuilder d;
  const ClassType r = d.DefineClass("R", "Lib", {{"Name", MemberType::String()}});
  auto not_a_string = d.Build(d.AddObject(r, {d.AddInt32Array({})}));
  ASSERT_FALSE(not_a_string);
  EXPECT_NE(not_a_string.error().reason.find("R.Name: an array of Int32 where String belongs"), std::string::npos);
}

TEST(BuilderWriterTest, TheWriterRefusesGraphsThatDoNotHoldTogether) {
  Graph g;
  // Names a root in a graph to which no node was added. It goes straight to WriteGraph, so this
  // refusal comes from the writer and not from Build.
  g.root = NodeRef{3};
  EXPECT_FALSE(WriteGraph(g));

  GraphBuilder b;
  ArrayNode holes;
  holes.lengths = {3};
  holes.lower_bounds = {0};
  holes.element_type = kInt32;
  // Three elements are declared but index 1 has no entry. A primitive array is written as bare
  // values, with no way to mark a gap, so Build has to refuse it.
  holes.entries = {{0, 1}, {2, 3}};
  auto graph = b.Build(b.AddArrayNode(holes));
  ASSERT_FALSE(graph);
  EXPECT_NE(graph.error().reason.find("primitive array with missing elements"), std::string::npos);

  GraphBuilder c;
  ArrayNode chars;
  chars.lengths = {1};
  chars.lower_bounds = {0};
  chars.element_type = MemberType::Of(PrimitiveType::Char);
  // 0xD800 is the first half of a surrogate pair. Alone it is no character and has no valid UTF-8
  // form.
  chars.entries = {{0, Char{0xD800}}};
  auto lone = c.Build(c.AddArrayNode(chars));
  ASSERT_FALSE(lone);
  EXPECT_NE(lone.error().reason.find("unpaired surrogate"), std::string::npos);
}

}  // namespace
}  // namespace engine::nrbf
