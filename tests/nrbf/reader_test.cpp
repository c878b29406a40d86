/*
 * Reads stored valid streams and checks what the graph and its typed views give back. Load turns a
 * stream into a Graph, whose nodes are named by NodeRef; ClassView then looks up members by name,
 * while ReadList and ReadDictionary unpack the .NET collections. Array checks go to ArrayNode
 * directly, because its entries, lengths and lower bounds show how the elements are kept. Two
 * NodeRefs of one graph that compare equal mean the same object, which is how the tests prove
 * sharing and cycles.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/nrbf/class_view.h"
#include "platform/nrbf/collections.h"
#include "platform/nrbf/reader.h"
#include "test_vectors.h"

namespace engine::nrbf {
namespace {

// Uses EXPECT because ASSERT needs a function returning void. After a failure the caller gets an
// empty Graph, and the message, which is built only then, names the stream and the error.
Graph Load(const std::string& name) {
  auto graph = ReadGraph(testing::VectorBytes("valid", name));
  EXPECT_TRUE(graph) << name << ": " << graph.error().Describe();
  return graph ? std::move(graph).value() : Graph{};
}

ClassView Root(const Graph& g) { return ClassView::Of(g, g.root).value(); }

// std::get throws if a value holds another type, so a list of anything but Int32 ends the test
// here.
std::vector<std::int32_t> Ints(const std::vector<Value>& values) {
  std::vector<std::int32_t> out;
  for (const Value& v : values) out.push_back(std::get<std::int32_t>(v));
  return out;
}

TEST(ReaderTest, ListsGiveTheirItemsUpToSize) {
  const Graph a = Load("rt_list_int_5_7_9");
  auto list = ReadList(a, a.root);
  ASSERT_TRUE(list) << list.error().Describe();
  EXPECT_EQ(Ints(list->items), (std::vector<std::int32_t>{5, 7, 9}));
  EXPECT_EQ(list->capacity, 3);
  EXPECT_EQ(list->version, 0);

  // Five items in a backing array of eight: the three spare slots must not show up as items. The
  // version is the stored number and no count of items, as the first list has three items and
  // version 0.
  const Graph b = Load("tk_list_int_capacity8");
  auto grown = ReadList(b, b.root);
  ASSERT_TRUE(grown);
  EXPECT_EQ(Ints(grown->items), (std::vector<std::int32_t>{1, 2, 3, 5, 8}));
  EXPECT_EQ(grown->capacity, 8);
  EXPECT_EQ(grown->version, 5);

  const Graph c = Load("rt_list_point_empty");
  auto empty = ReadList(c, c.root);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->items.empty());
}

TEST(ReaderTest, DictionariesGiveTheirPairsInOrder) {
  const Graph g = Load("wf_dict_int_string_2");
  auto dict = ReadDictionary(g, g.root);
  ASSERT_TRUE(dict) << dict.error().Describe();
  EXPECT_EQ(dict->version, 2);
  EXPECT_EQ(dict->hash_size, 3);
  ASSERT_EQ(dict->entries.size(), 2u);
  EXPECT_EQ(std::get<std::int32_t>(dict->entries[0].first), 1);
  EXPECT_EQ(g.AsString(std::get<NodeRef>(dict->entries[0].second))->text, "test");
  EXPECT_EQ(std::get<std::int32_t>(dict->entries[1].first), 2);
  EXPECT_EQ(g.AsString(std::get<NodeRef>(dict->entries[1].second))->text, "another test");

  // An empty dictionary is valid with or without reserved room, and for keys and values of
  // different types; each must give no pairs and no error.
  for (const char* name : {"rt_dict_int_int_empty", "rt_dict_int_int_capacity4", "rt_dict_int_point_empty"}) {
    const Graph e = Load(name);
    auto empty = ReadDictionary(e, e.root);
    ASSERT_TRUE(empty) << name << ": " << empty.error().Describe();
    EXPECT_TRUE(empty->entries.empty()) << name;
  }
  // Capacity and entries are separate: this dictionary holds no pairs but has hash size 7. The
  // temporary Graph lives until the end of the full expression, long enough to read the number.
  EXPECT_EQ(ReadDictionary(Load("rt_dict_int_int_capacity4"), NodeRef{0})->hash_size, 7);
}

TEST(ReaderTest, ANestedDictionaryIsReachedThroughItsHolder) {
  const Graph g = Load("wf_readonlydictionary_int_string");
  auto inner = Root(g).GetObject("m_dictionary");
  // GetObject answers on two levels: an error when the member cannot be read as an object, and an
  // empty optional when it is null. Both must be ruled out before the inner view is used.
  ASSERT_TRUE(inner && *inner) << (inner ? "null" : inner.error().Describe());
  auto dict = ReadDictionary(g, (*inner)->node());
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->entries.size(), 2u);
}

TEST(ReaderTest, MembersAreFoundByNameWithTheirTypesChecked) {
  const Graph g = Load("tk_user_class_string_int_nullref");
  const ClassView root = Root(g);
  EXPECT_EQ(root.type_name(), "Touki.Resources.RegisteredPayload");
  EXPECT_EQ(root.layout().library, "FixtureGenerator, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  EXPECT_EQ(root.GetString("Name").value(), "root");
  EXPECT_EQ(root.GetInt32("Number").value(), 42);
  auto next = root.GetObject("Next");
  ASSERT_TRUE(next);
  // A null object member is a success with an empty optional, unlike GetString below, which
  // reports null as an error.
  EXPECT_FALSE(next->has_value());

  // Types must match exactly: an Int32 is not widened to Int64, even though its value would fit.
  auto wrong = root.GetInt64("Number");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().reason, "Touki.Resources.RegisteredPayload.Number is Int32, not Int64");
  EXPECT_EQ(root.GetInt32("Name").error().reason, "Touki.Resources.RegisteredPayload.Name is string, not Int32");
  EXPECT_EQ(root.GetInt32("Missing").error().reason, "Touki.Resources.RegisteredPayload has no member Missing");
  EXPECT_EQ(root.GetString("Next").error().reason, "Touki.Resources.RegisteredPayload.Next is null, not a string");
}

TEST(ReaderTest, CyclesAndSharedObjectsAreKept) {
  const Graph self = Load("tk_user_class_self_cycle");
  auto next = Root(self).GetObject("Next");
  ASSERT_TRUE(next && *next);
  // The member leads back to the node the walk started from, so the cycle is kept as a reference
  // and not unrolled into copies.
  EXPECT_EQ((*next)->node(), self.root);

  const Graph shared = Load("tk_shared_object_reference");
  auto first = Root(shared).GetObject("First");
  auto second = Root(shared).GetObject("Second");
  ASSERT_TRUE(first && *first && second && *second);
  EXPECT_EQ((*first)->node(), (*second)->node());
  EXPECT_EQ((*first)->GetInt32("Number").value(), 17);
}

TEST(ReaderTest, StringsKeepTheirExactText) {
  EXPECT_EQ(Load("rt_string_nihao").AsString(NodeRef{0})->text, "\xE4\xBD\xA0\xE5\xA5\xBD");
  // The length 25 is given because a string built from the literal alone would stop at the first
  // zero byte: four words of 4, one of 5 and four zeros.
  EXPECT_EQ(Load("rt_string_nulchars").AsString(NodeRef{0})->text, std::string("some\0data\0with\0null\0chars", 25));
  EXPECT_EQ(Load("rt_string_empty").AsString(NodeRef{0})->text, "");
}

TEST(ReaderTest, ArraysOfEveryShapeKeepTheirElements) {
  const Graph chars = Load("rt_char_array_abcde");
  ASSERT_EQ(chars.AsArray(chars.root)->entries.size(), 5u);
  // At counts from zero, so 4 is the last of five elements.
  EXPECT_EQ(std::get<Char>(chars.AsArray(chars.root)->At(4)).unit, u'e');

  // The grid is the only element of an object[].
  const Graph grid = Load("wf_int_array_2d");
  const ArrayNode* g = grid.AsArray(std::get<NodeRef>(grid.AsArray(grid.root)->At(0)));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->array_type, BinaryArrayType::Rectangular);
  EXPECT_EQ(g->lengths, (std::vector<std::int32_t>{3, 5}));
  // Elements of a grid lie row by row: with rows of 5, row 1 and column 2 give 1 * 5 + 2 = 7.
  EXPECT_EQ(std::get<std::int32_t>(g->At(7)), 8);  // row 1, column 2

  const Graph offset = Load("wf_uint_array_lowerbound1");
  const ArrayNode* o = offset.AsArray(offset.root);
  EXPECT_EQ(o->array_type, BinaryArrayType::SingleOffset);
  EXPECT_EQ(o->lower_bounds, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(std::get<std::uint32_t>(o->At(4)), 0u);

  const Graph jagged = Load("fz_jagged_string_arrays");
  const ArrayNode* j = jagged.AsArray(jagged.root);
  EXPECT_EQ(j->array_type, BinaryArrayType::Jagged);
  // The rows of a jagged array are nodes of their own, so each step down goes through a NodeRef.
  const ArrayNode* second = jagged.AsArray(std::get<NodeRef>(j->At(1)));
  EXPECT_EQ(jagged.AsString(std::get<NodeRef>(second->At(1)))->text, "strings");

  const Graph mixed = Load("fz_object_array_int_string_null");
  const ArrayNode* m = mixed.AsArray(mixed.root);
  EXPECT_EQ(std::get<std::int32_t>(m->At(0)), 2147483647);
  EXPECT_EQ(mixed.AsString(std::get<NodeRef>(m->At(1)))->text, "string");
  EXPECT_TRUE(IsNull(m->At(2)));
}

TEST(ReaderTest, RunsOfNullsCostNothingHowEverLongTheyClaimToBe) {
  // Only elements that are not null are stored in entries. Length reports the full size while
  // entries stays empty, so memory does not grow with the length a stream claims.
  const Graph nulls = Load("fz_nullable_int_array_maxlength_all_null");
  const ArrayNode* a = nulls.AsArray(nulls.root);
  EXPECT_EQ(a->Length(), kMaxArrayLength);
  EXPECT_TRUE(a->entries.empty());
  // Elements refuses to expand an array of this length and gives an error instead of billions of
  // null values.
  EXPECT_FALSE(ArrayView::Of(nulls, nulls.root)->Elements());

  const Graph three_hundred = Load("wf_object_array_300_nulls");
  EXPECT_EQ(three_hundred.AsArray(three_hundred.root)->Length(), 300);
  EXPECT_TRUE(three_hundred.AsArray(three_hundred.root)->entries.empty());
}

TEST(ReaderTest, ValueTypesWrittenInPlaceAreMarkedAsSuch) {
  const Graph days = Load("rt_enum_array_dayofweek");
  const ArrayNode* a = days.AsArray(days.root);
  ASSERT_EQ(a->entries.size(), 5u);
  for (std::int32_t i = 0; i < 5; ++i) {
    // Even a value written inside the array is reached through a NodeRef, and is_value_type tells
    // it apart from an object that stands alone. The underlying number sits in value__: element 0
    // holds 1, element 4 holds 5.
    auto day = ClassView::Of(days, std::get<NodeRef>(a->At(i))).value();
    EXPECT_TRUE(days.AsClass(day.node())->is_value_type);
    EXPECT_EQ(day.type_name(), "System.DayOfWeek");
    EXPECT_EQ(day.GetInt32("value__").value(), i + 1);
  }

  // A long as the root is an object with the single member m_value. It is not written in place
  // inside another value, so the flag stays false.
  const Graph boxed = Load("rt_int64_min");
  EXPECT_EQ(Root(boxed).GetInt64("m_value").value(), INT64_MIN);
  EXPECT_FALSE(boxed.AsClass(boxed.root)->is_value_type);
}

}  // namespace
}  // namespace engine::nrbf
