/*
 * Builds list and dictionary objects with GraphBuilder, in right and wrong shapes, and checks what
 * ReadList and ReadDictionary make of them. ListOf and DictionaryOf put one collection together,
 * build its graph and hand the root to the reader, so most cases differ only in their arguments. A
 * refused collection comes back as a Result error whose reason text the tests match, so rewording
 * a message in the reader means changing it here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/builder.h"
#include "platform/nrbf/collections.h"
#include "platform/nrbf/dotnet_names.h"

namespace engine::nrbf {
namespace {

const MemberType kInt32 = MemberType::Of(PrimitiveType::Int32);

// A list-shaped object with whatever _size and _items the case needs.
Result<ListContents> ListOf(std::int32_t size, int backing_length, bool null_items = false) {
  GraphBuilder b;
  const ClassType list = b.DefineClass(dotnet::ListTypeName(kInt32), "",
                                       {{"_items", MemberType::ArrayOf(PrimitiveType::Int32)}, {"_size", kInt32}, {"_version", kInt32}});
  std::vector<std::int32_t> items(static_cast<std::size_t>(backing_length), 9);
  // Values stand in the order the members were declared: _items, _size, _version. The size is
  // passed on unchecked, so a case can claim more or fewer items than the array holds.
  const NodeRef root = b.AddObject(list, {null_items ? Value{} : Value{b.AddInt32Array(items)}, size, 1});
  auto graph = b.Build(root);
  if (!graph) return graph.error();
  return ReadList(*graph, graph->root);
}

TEST(CollectionsTest, AListSizeMustLieWithinItsBackingArray) {
  ASSERT_TRUE(ListOf(3, 3));
  // Spare capacity is dropped: four stored elements with _size 0 give an empty list.
  EXPECT_EQ(ListOf(0, 4)->items.size(), 0u);
  EXPECT_EQ(ListOf(4, 3).error().reason, "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]._size is 4 but _items holds 3");
  EXPECT_NE(ListOf(-1, 3).error().reason.find("_size is -1"), std::string::npos);
  // A null _items is refused even though _size is 0 and no element would be read.
  EXPECT_NE(ListOf(0, 0, true).error().reason.find("_items is null"), std::string::npos);
}

TEST(CollectionsTest, ListsAndDictionariesAreRecognisedByMembersNotNames) {
  GraphBuilder b;
  // The members stand in another order than in ListOf and _items is an object array, so the reader
  // can rely on neither position nor class name nor an Int32 element type.
  const ClassType odd = b.DefineClass("Mono.Whatever", "SomeLib", {{"_size", kInt32}, {"_version", kInt32}, {"_items", MemberType::ObjectArray()}});
  const std::vector<Value> items = {std::int64_t{5}};
  auto graph = b.Build(b.AddObject(odd, {1, 0, b.AddArray(MemberType::Object(), items)}));
  ASSERT_TRUE(graph);
  auto list = ReadList(*graph, graph->root);
  ASSERT_TRUE(list) << list.error().Describe();
  EXPECT_EQ(std::get<std::int64_t>(list->items[0]), 5);

  GraphBuilder c;
  const ClassType point = c.DefineClass("P", "L", {{"X", kInt32}});
  auto p = c.Build(c.AddObject(point, {1}));
  // P lacks _items as well, but the expected reason names _size, so the order of the reader's
  // checks shows here.
  EXPECT_EQ(ReadList(*p, p->root).error().reason, "P has no member _size");
  EXPECT_EQ(ReadDictionary(*p, p->root).error().reason, "P has no member Version");
}

// A dictionary with the given pairs, HashSize and pair array, built member by member.
Result<DictionaryContents> DictionaryOf(std::vector<std::pair<Value, Value>> pairs, std::int32_t hash_size,
                                        bool with_array = true) {
  GraphBuilder b;
  const std::string pair_name = dotnet::KeyValuePairTypeName(kInt32, kInt32);
  // The key is declared as Object although the dictionary's type name says Int32, which lets a
  // case store a null or an Int64 as key.
  const ClassType pair = b.DefineClass(pair_name, "", {{"key", MemberType::Object()}, {"value", kInt32}});
  std::vector<MemberInfo> members = {{"Version", kInt32}, {"Comparer", MemberType::Object()}, {"HashSize", kInt32}};
  std::vector<Value> values = {0, Value{}, hash_size};
  // Without the array the member is left out altogether, not set to null. Both vectors must grow
  // together, since values are matched to members by position.
  if (with_array) {
    std::vector<Value> elements;
    // An Int32 key of -99 is a marker: its element becomes null in place of a pair, so -99 cannot
    // serve as a real key in these cases.
    for (auto& [k, v] : pairs) elements.push_back(k == Value{std::int32_t{-99}} ? Value{} : b.AddStruct(pair, {k, v}));
    members.push_back({"KeyValuePairs", MemberType::SystemClass(pair_name + "[]")});
    values.push_back(b.AddArray(MemberType::SystemClass(pair_name), elements));
  }
  const ClassType dict = b.DefineClass(dotnet::DictionaryTypeName(kInt32, kInt32), "", members);
  auto graph = b.Build(b.AddObject(dict, values));
  if (!graph) return graph.error();
  return ReadDictionary(*graph, graph->root);
}

TEST(CollectionsTest, DictionaryKeysMustBePresentAndUnique) {
  auto ok = DictionaryOf({{1, 10}, {2, 20}}, 3);
  ASSERT_TRUE(ok) << ok.error().Describe();
  EXPECT_EQ(ok->entries.size(), 2u);

  EXPECT_NE(DictionaryOf({{1, 10}, {1, 20}}, 3).error().reason.find("KeyValuePairs[1] repeats a key"), std::string::npos);
  EXPECT_NE(DictionaryOf({{Value{}, 10}}, 3).error().reason.find("KeyValuePairs[0] has a null key"), std::string::npos);
  EXPECT_NE(DictionaryOf({{-99, 0}}, 3).error().reason.find("KeyValuePairs[0] is null, not a key/value pair"), std::string::npos);
  EXPECT_NE(DictionaryOf({}, 3, false).error().reason.find("has no member KeyValuePairs"), std::string::npos);
  // The array is missing too, yet the negative HashSize is the fault that must be told.
  EXPECT_NE(DictionaryOf({}, -1, false).error().reason.find("HashSize is negative"), std::string::npos);
  // A missing array is accepted with HashSize 0, while HashSize 3 without it is refused above.
  EXPECT_TRUE(DictionaryOf({}, 0, false));
  // Keys of different types never collide: 1 as Int32 and 1 as Int64 are two keys.
  EXPECT_TRUE(DictionaryOf({{1, 10}, {std::int64_t{1}, 20}}, 3));
}

// Keys are usually stored in rising order; a repeat must be found wherever it stands.
TEST(CollectionsTest, ARepeatedKeyIsFoundInAnyOrder) {
  auto rising = DictionaryOf({{1, 0}, {2, 0}, {5, 0}, {9, 0}}, 7);
  ASSERT_TRUE(rising) << rising.error().Describe();
  EXPECT_EQ(rising->entries.size(), 4u);
  auto falling = DictionaryOf({{9, 0}, {5, 0}, {2, 0}, {1, 0}}, 7);
  ASSERT_TRUE(falling) << falling.error().Describe();
  // Entries keep their stored order and are not sorted: key 1 was stored last and stays at index
  // 3.
  EXPECT_EQ(std::get<std::int32_t>(falling->entries[3].first), 1);

  EXPECT_NE(DictionaryOf({{1, 0}, {2, 0}, {5, 0}, {2, 0}}, 7).error().reason.find("KeyValuePairs[3] repeats a key"), std::string::npos);
  // The order breaks at index 2, where 3 follows 5, and rises again to 4. The 1 at index 4 must
  // still be matched with the one at index 0, not just with its neighbour.
  EXPECT_NE(DictionaryOf({{1, 0}, {5, 0}, {3, 0}, {4, 0}, {1, 0}}, 7).error().reason.find("KeyValuePairs[4] repeats a key"), std::string::npos);
  EXPECT_NE(DictionaryOf({{5, 0}, {3, 0}, {5, 0}}, 7).error().reason.find("KeyValuePairs[2] repeats a key"), std::string::npos);
  // The first fault in stored order is the one told.
  EXPECT_NE(DictionaryOf({{1, 0}, {0, 0}, {1, 0}, {Value{}, 0}}, 7).error().reason.find("KeyValuePairs[2] repeats a key"), std::string::npos);
  EXPECT_NE(DictionaryOf({{1, 0}, {0, 0}, {Value{}, 0}, {1, 0}}, 7).error().reason.find("KeyValuePairs[2] has a null key"), std::string::npos);
}

}  // namespace
}  // namespace engine::nrbf
