/*
 * Checks that graphs survive writing and reading, and looks into the written bytes where the graph
 * alone cannot show the layout. Graphs come from stored streams, from the records in
 * game_records.h and from EverythingGraph, which packs unusual types and sharing into one object.
 * ExpectStableRoundTrip does the main work: it writes, reads, compares the graphs and writes
 * again. Other tests read single fields back through ClassView, ReadList and ReadDictionary, or
 * search the bytes for repeated text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game_records.h"
#include "platform/nrbf/builder.h"
#include "platform/nrbf/class_view.h"
#include "platform/nrbf/collections.h"
#include "platform/nrbf/graph_equality.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/text_form.h"
#include "platform/nrbf/writer.h"
#include "test_vectors.h"

namespace engine::nrbf {
namespace {

const MemberType kInt32 = MemberType::Of(PrimitiveType::Int32);

// A failure is recorded with EXPECT and gives empty bytes, since ASSERT cannot be used in a
// function that returns a value.
std::vector<std::uint8_t> Write(const Graph& g) {
  auto bytes = WriteGraph(g);
  EXPECT_TRUE(bytes) << bytes.error().Describe();
  return bytes ? std::move(bytes).value() : std::vector<std::uint8_t>{};
}

Graph Read(const std::vector<std::uint8_t>& bytes) {
  auto g = ReadGraph(bytes);
  EXPECT_TRUE(g) << g.error().Describe();
  return g ? std::move(g).value() : Graph{};
}

// write -> read gives the same graph, and writing that again gives the same bytes.
void ExpectStableRoundTrip(const Graph& g, const std::string& what) {
  const auto first = Write(g);
  const Graph back = Read(first);
  // DescribeDifference returns an empty string for equal graphs, so on a failure the test log
  // shows where they part.
  EXPECT_EQ(DescribeDifference(g, back), "") << what;
  // Comparing bytes is stricter than comparing graphs: it also notices changed record order or
  // object ids. The reference is the first writing, not the stream a graph was once decoded from.
  EXPECT_EQ(Write(back), first) << what;
}

TEST(RoundTripTest, DecodedStreamsSurviveWritingAndReadingAgain) {
  for (const auto& name : testing::VectorNames("valid")) {
    const Graph decoded = Read(testing::VectorBytes("valid", name));
    ExpectStableRoundTrip(decoded, name);
  }
}

TEST(RoundTripTest, TheFourSaveRecordsSurviveUnchanged) {
  // The inventory takes the number of equipment pieces and then of items, so 0, 0 covers an empty
  // list and an empty dictionary.
  ExpectStableRoundTrip(testing::PlayerRecord(), "player");
  ExpectStableRoundTrip(testing::CountersRecord(), "counters");
  ExpectStableRoundTrip(testing::InventoryRecord(0, 0), "empty inventory");
  ExpectStableRoundTrip(testing::InventoryRecord(1, 1), "small inventory");
  ExpectStableRoundTrip(testing::InventoryRecord(60, 40), "full inventory");
  ExpectStableRoundTrip(testing::SkillRecord(15), "skills");
}

TEST(RoundTripTest, TheStoredTextFormIsBase64OfTheStream) {
  const Graph player = testing::PlayerRecord();
  auto text = WriteGraphAsBase64(player);
  ASSERT_TRUE(text);
  // 24 Base64 characters are 18 bytes: the 17 bytes of the header and the type byte of the record
  // after it.
  EXPECT_EQ(text->substr(0, 24), "AAEAAAD/////AQAAAAAAAAAM");  // header, then the game's library
  auto back = ReadGraphFromBase64(*text);
  ASSERT_TRUE(back) << back.error().Describe();
  EXPECT_EQ(DescribeDifference(player, *back), "");
  EXPECT_EQ(ClassView::Of(*back, back->root)->GetInt64("gold").value(), 999999999999);

  // Even a leading space is refused; the text must be Base64 from its first byte.
  auto spaced = ReadGraphFromBase64(" " + *text);
  ASSERT_FALSE(spaced);
  EXPECT_EQ(spaced.error().reason, "not Base64: byte 0: byte 0x20 is not a Base64 character");
  // 40 characters are still whole Base64 groups and decode to 30 bytes, so the error comes from
  // the stream reader. The library name announces 70 bytes at offset 22, and far fewer are left.
  auto cut = ReadGraphFromBase64(text->substr(0, 40));
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().Describe(), "byte 22: string of 70 bytes is longer than the bytes left");
}

TEST(RoundTripTest, ASavedInventoryReadsBackFieldByField) {
  const Graph g = Read(Write(testing::InventoryRecord(5, 7)));
  const ClassView inventory = ClassView::Of(g, g.root).value();
  EXPECT_EQ(inventory.type_name(), "InventoryData");
  EXPECT_EQ(inventory.GetInt32("equip_head_index").value(), 1);

  auto equip_list = inventory.GetObject("equip_list");
  ASSERT_TRUE(equip_list && *equip_list);
  auto pieces = ReadList(g, (*equip_list)->node());
  ASSERT_TRUE(pieces) << pieces.error().Describe();
  ASSERT_EQ(pieces->items.size(), 5u);
  // Five pieces in a backing array of eight; ReadList has already left out the three unused slots.
  EXPECT_EQ(pieces->capacity, 8);
  // Position 3 is the fourth piece, with code 5004. The items are references, so each needs a
  // ClassView before its fields can be read.
  const ClassView fourth = ClassView::Of(g, std::get<NodeRef>(pieces->items[3])).value();
  EXPECT_EQ(fourth.GetInt32("code").value(), 5004);
  EXPECT_EQ(fourth.GetString("explain").value(), "\xEC\x97\x86\xEC\x9D\x8C");
  EXPECT_EQ(fourth.GetInt64("price").value(), 3000);
  EXPECT_TRUE(fourth.GetBool("is_lock").value());
  auto lines = fourth.GetObject("potential_data");
  ASSERT_TRUE(lines && *lines);
  EXPECT_EQ((*lines)->GetInt32Array("option_index").value(), (std::vector<std::int32_t>{4, 0, 3}));

  auto item_dict = inventory.GetObject("item_dict");
  ASSERT_TRUE(item_dict && *item_dict);
  auto items = ReadDictionary(g, (*item_dict)->node());
  ASSERT_TRUE(items) << items.error().Describe();
  ASSERT_EQ(items->entries.size(), 7u);
  EXPECT_EQ(items->hash_size, 7);
  // Pairs keep the order in which they were stored: position 6 is the seventh item, with key 1007
  // and a count of 7.
  EXPECT_EQ(std::get<std::int32_t>(items->entries[6].first), 1007);
  const ClassView item = ClassView::Of(g, std::get<NodeRef>(items->entries[6].second)).value();
  EXPECT_EQ(item.GetInt32("count").value(), 7);
  EXPECT_EQ(item.GetInt32Array("stat_value").value(), (std::vector<std::int32_t>{5, 3, 0}));
}

TEST(RoundTripTest, SharedTextAndLibrariesAreWrittenOnce) {
  const auto bytes = Write(testing::InventoryRecord(3, 0));
  const std::string text(bytes.begin(), bytes.end());
  // Counts byte sequences in the whole stream. The search goes on one byte after each hit, so
  // overlapping matches count as well.
  auto count = [&text](const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  // The explanation every piece shares is written once and referenced after.
  EXPECT_EQ(count("\x06\xEC\x97\x86\xEC\x9D\x8C"), 1u);
  // One library record (its name with its length prefix), and EquipData described once.
  const std::string library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  // The name has 70 characters, which fits a length prefix of one byte. With the prefix, a longer
  // string that merely contains the library name is not counted.
  EXPECT_EQ(count(static_cast<char>(library.size()) + library), 1u);
  // The literal is split because the E of EquipData is a hex digit and would be read as part of
  // \x09. The byte after the name begins the member count, so the name used as a member or element
  // type is not counted.
  EXPECT_EQ(count("\x09" "EquipData\x1D"), 1u);
  // The skill map's root is the dictionary itself: nothing comes before it, and the library
  // first appears inside the pair array, just before the first pair that names a skill.
  const auto skills = Write(testing::SkillRecord(2));
  // The header takes 1 + 4 * 4 = 17 bytes, at offsets 0 to 16, so offset 17 holds the type of the
  // first record.
  EXPECT_EQ(skills[17], static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
}

// A graph with every primitive type and array shape the format has, and awkward sharing: a
// struct held in three places, a struct that holds itself, an object that holds itself, a
// jagged array with a long run of null rows and a row used twice.
Graph EverythingGraph() {
  GraphBuilder b;
  // A member type names its class by text, so Pair can be used here before it is defined and can
  // also have a member of its own type.
  const MemberType pair_type = MemberType::Class("Pair", "Other");
  const ClassType all = b.DefineClass(
      "All", "Lib",
      {{"b", MemberType::Of(PrimitiveType::Boolean)}, {"u8", MemberType::Of(PrimitiveType::Byte)},
       {"c", MemberType::Of(PrimitiveType::Char)}, {"m", MemberType::Of(PrimitiveType::Decimal)},
       {"d", MemberType::Of(PrimitiveType::Double)}, {"i16", MemberType::Of(PrimitiveType::Int16)},
       {"i32", kInt32}, {"i64", MemberType::Of(PrimitiveType::Int64)}, {"i8", MemberType::Of(PrimitiveType::SByte)},
       {"f", MemberType::Of(PrimitiveType::Single)}, {"span", MemberType::Of(PrimitiveType::TimeSpan)},
       {"when", MemberType::Of(PrimitiveType::DateTime)}, {"u16", MemberType::Of(PrimitiveType::UInt16)},
       {"u32", MemberType::Of(PrimitiveType::UInt32)}, {"u64", MemberType::Of(PrimitiveType::UInt64)},
       {"boxed", MemberType::Object()}, {"objects", MemberType::ObjectArray()},
       {"chars", MemberType::ArrayOf(PrimitiveType::Char)}, {"jagged", MemberType::SystemClass("System.String[][]")},
       {"grid", MemberType::SystemClass("System.String[,]")}, {"offset", MemberType::SystemClass("System.Int64[*]")},
       {"self", MemberType::Class("All", "Lib")}, {"pair1", pair_type}, {"pair2", pair_type}, {"loop", pair_type}});
  const ClassType pair = b.DefineClass("Pair", "Other", {{"n", kInt32}, {"next", pair_type}});

  const NodeRef shared_pair = b.AddStruct(pair, {1, {}});
  const NodeRef looping_pair = b.AddStruct(pair, {2, {}});
  // The struct can only point to itself once AddStruct has returned its reference, so the member
  // starts as null and is set afterwards.
  b.SetMember(looping_pair, "next", looping_pair);
  // Empty braces are null values. This is the first of the three places that hold shared_pair;
  // pair1 and pair2 are the others.
  const std::vector<Value> objects = {std::int16_t{-2}, b.AddString("x"), {}, {}, Decimal{5, 0, 0, 1, true}, shared_pair};
  const std::vector<Value> chars = {Char{u'a'}, Char{0xD83D}, Char{0xDE00}, Char{0xAC00}};
  std::vector<Value> rows;
  for (int i = 0; i < 3; ++i) {
    rows.push_back(b.AddArray(MemberType::String(), std::vector<Value>{b.AddString("r" + std::to_string(i)), {}}));
  }
  // Three real rows grow to 300 with 297 nulls, a longer run than a one-byte count can hold.
  // Adding row 0 again makes 301 elements and ends the run with a shared reference.
  rows.resize(300);
  rows.push_back(rows[0]);

  ArrayNode grid;
  grid.array_type = BinaryArrayType::Rectangular;
  grid.lengths = {2, 3};
  grid.lower_bounds = {0, 0};
  grid.element_type = MemberType::String();
  // Entries give a position and a value, counted row by row: in a 2 by 3 grid, 1 is row 0, column
  // 1 and 5 is row 1, column 2. Positions left out are null.
  grid.entries = {{1, b.AddString("g1")}, {5, b.AddString("g5")}};
  ArrayNode offset;
  offset.array_type = BinaryArrayType::SingleOffset;
  offset.lengths = {2};
  offset.lower_bounds = {-5};
  offset.element_type = MemberType::Of(PrimitiveType::Int64);
  // Positions count from zero whatever the lower bound is: with bound -5, positions 0 and 1 stand
  // for the indices -5 and -4.
  offset.entries = {{0, std::int64_t{-1}}, {1, std::int64_t{INT64_MAX}}};

  // Values are matched to the 25 members by position, so both lists must change together. The
  // casts pick the exact type each member declares, and many values sit at the edge of their
  // range. The member "self" starts as null because the root has no reference yet.
  const NodeRef root = b.AddObject(
      all, {true, std::uint8_t{255}, Char{0x20AC}, Decimal{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 28, false}, std::nan(""),
            std::int16_t{-32768}, -7, std::int64_t{INT64_MIN}, std::int8_t{-128}, -0.0f, TimeSpan{-1},
            DateTime{DateTime::kMaxTicks, 3}, std::uint16_t{65535}, std::uint32_t{4000000000u}, std::uint64_t{UINT64_MAX},
            1.5, b.AddArray(MemberType::Object(), objects), b.AddArray(MemberType::Of(PrimitiveType::Char), chars),
            b.AddArray(MemberType::StringArray(), rows), b.AddArrayNode(grid), b.AddArrayNode(offset), {},
            shared_pair, shared_pair, looping_pair});
  b.SetMember(root, "self", root);
  auto g = b.Build(root);
  EXPECT_TRUE(g) << g.error().Describe();
  return g ? std::move(g).value() : Graph{};
}

TEST(RoundTripTest, EveryPrimitiveTypeAndShapeSurvives) {
  const Graph g = EverythingGraph();
  // The graph holds a NaN, so an empty difference also requires the comparison to accept two NaNs
  // as equal.
  ExpectStableRoundTrip(g, "everything");
  const Graph back = Read(Write(g));
  const ClassView root = ClassView::Of(back, back.root).value();
  // NaN is unequal to itself, and -0.0 compares equal to 0.0, so neither can be checked with
  // EXPECT_EQ.
  EXPECT_TRUE(std::isnan(root.GetDouble("d").value()));
  EXPECT_TRUE(std::signbit(root.GetSingle("f").value()));
  EXPECT_EQ(root.GetPrimitive<DateTime>("when").value(), (DateTime{DateTime::kMaxTicks, 3}));
  EXPECT_EQ(root.GetPrimitive<Decimal>("m").value().scale, 28);
  EXPECT_EQ(root.GetObject("self").value()->node(), back.root);
  // The struct met three times is one object; the struct that holds itself still does.
  EXPECT_EQ(root.GetObject("pair1").value()->node(), root.GetObject("pair2").value()->node());
  const ClassView loop = *root.GetObject("loop").value();
  EXPECT_EQ(loop.GetObject("next").value()->node(), loop.node());
  // U+1F600 in a char[] is one four-byte character filling two elements.
  const auto chars = root.GetArray("chars").value();
  EXPECT_EQ(std::get<Char>(chars->At(2)).unit, 0xDE00);
}

}  // namespace
}  // namespace engine::nrbf
