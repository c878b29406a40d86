/*
 * Takes the binary form of the game's records through three kinds of check: a record written and
 * read back must be equal and write the same bytes again, the written stream must have the class
 * layout .NET gives, and a faulty stream must be refused. Sound streams come from
 * WriteRecordBytes; faulty ones come from a graph built by hand, or from sound bytes that are
 * edited or cut. Many refusals are also searched for the member or the rule at fault, so that a
 * stream turned down for some other reason does not pass.
 */
#include "persistence/record_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/builder.h"
#include "platform/nrbf/dotnet_names.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"
#include "sample_saves.h"

namespace dotori {
namespace {

namespace nrbf = engine::nrbf;
using testing::SaveRecords;

// A failed write is reported but does not stop the test; the caller goes on with an empty vector,
// which is no readable record either.
template <class T>
std::vector<std::uint8_t> Bytes(const T& record) {
  auto bytes = WriteRecordBytes(record);
  EXPECT_TRUE(bytes) << bytes.error().reason;
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// Compares the second writing with the first as well as the records, so a difference that
// operator== overlooks still shows in the bytes. ASSERT leaves this helper only, not the calling
// test, so later records are still tried.
template <class T>
void ExpectRoundTrip(const T& record) {
  const std::vector<std::uint8_t> first = Bytes(record);
  auto read = ReadRecordBytes<T>(first);
  ASSERT_TRUE(read) << read.error().reason;
  EXPECT_TRUE(*read == record);
  EXPECT_EQ(Bytes(*read), first) << "written again, the bytes differ";
}

TEST(RecordFormatTest, RandomRecordsComeBackFieldByFieldAndWriteTheSameBytesAgain) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const SaveRecords save = testing::RandomSave(seed);
    ExpectRoundTrip(save.player);
    ExpectRoundTrip(save.inventory);
    ExpectRoundTrip(save.record);
    ExpectRoundTrip(save.skills);
  }
}

TEST(RecordFormatTest, TheLargestInventoryComesBackWithEveryLineGradeAndEnchantRecord) {
  const SaveRecords save = testing::LargeSave();
  auto read = ReadRecordBytes<InventoryData>(Bytes(save.inventory));
  ASSERT_TRUE(read) << read.error().reason;
  ASSERT_EQ(read->equip_list.size(), 132u);
  for (std::size_t i = 0; i < read->equip_list.size(); ++i) {
    const EquipData& piece = read->equip_list[i];
    const EquipData& saved = save.inventory.equip_list[i];
    EXPECT_EQ(piece.potential_grade, saved.potential_grade);
    EXPECT_EQ(piece.additional_potential_grade, saved.additional_potential_grade);
    ASSERT_TRUE(piece.potential_data && piece.additional_potential_data && piece.upgrade_option_data);
    EXPECT_EQ(piece.potential_data->option_index, saved.potential_data->option_index);
    EXPECT_EQ(piece.additional_potential_data->option_index, saved.additional_potential_data->option_index);
    EXPECT_EQ(*piece.upgrade_option_data, *saved.upgrade_option_data);
  }
  // Comparing the key lists checks the order of the entries, as well as which ones are there.
  EXPECT_EQ(read->item_dict.Keys(), save.inventory.item_dict.Keys());
  EXPECT_TRUE(*read == save.inventory);
}

TEST(RecordFormatTest, ALoadedItemHasArraysOfItsOwn) {
  ItemData item;
  item.code = 1001;
  item.stat_type = SharedIntArray3::Array{1, 2, 3};
  InventoryData inventory;
  inventory.item_dict.Add(1001, item);
  auto read = ReadRecordBytes<InventoryData>(Bytes(inventory));
  ASSERT_TRUE(read);
  // Equal contents are not enough: with shared storage a change to one item could show up in the
  // other.
  EXPECT_FALSE(read->item_dict.at(1001).stat_type.SharesStorageWith(item.stat_type));
  EXPECT_EQ(read->item_dict.at(1001).stat_type, item.stat_type);
}

// The stream's layout as .NET lays out the same classes.
TEST(RecordFormatTest, RecordsAreClassesWithTheirMembersInDeclaredOrderAndDotNetContainers) {
  const SaveRecords save = testing::LargeSave(2, 2);
  auto graph = nrbf::ReadGraph(Bytes(save.inventory));
  ASSERT_TRUE(graph) << graph.error().Describe();
  const nrbf::ClassNode* root = graph->AsClass(graph->root);
  ASSERT_NE(root, nullptr);
  const nrbf::ClassLayout& inventory = graph->LayoutOf(*root);
  EXPECT_EQ(inventory.name, "InventoryData");
  EXPECT_EQ(inventory.library, kRecordLibrary);
  const auto names = FieldNames<InventoryData>();
  ASSERT_EQ(inventory.members.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(inventory.members[i].name, names[i]);

  const std::string equip = "EquipData, " + std::string(kRecordLibrary);
  // A generic type's name holds its arguments' names with their libraries, each in its own
  // brackets, so the expected text has to be assembled from the library constants.
  EXPECT_EQ(inventory.members[0].type,
            nrbf::MemberType::SystemClass("System.Collections.Generic.List`1[[" + equip + "]]"));
  EXPECT_EQ(inventory.members[1].type,
            nrbf::MemberType::SystemClass("System.Collections.Generic.Dictionary`2[[System.Int32, " +
                                          std::string(nrbf::dotnet::kCoreLibrary) + "],[ItemData, " +
                                          std::string(kRecordLibrary) + "]]"));
  EXPECT_EQ(inventory.members[2].type, nrbf::MemberType::Of(nrbf::PrimitiveType::Int32));

  const nrbf::ClassLayout* piece = nullptr;
  for (const auto& layout : graph->layouts) {
    if (layout.name == "EquipData") piece = &layout;
  }
  ASSERT_NE(piece, nullptr);
  const auto piece_names = FieldNames<EquipData>();
  ASSERT_EQ(piece->members.size(), piece_names.size());
  for (std::size_t i = 0; i < piece_names.size(); ++i) EXPECT_EQ(piece->members[i].name, piece_names[i]);
  // These indexes are positions in FieldNames<EquipData>, so a field added or moved ahead of them
  // shifts what they test.
  EXPECT_EQ(piece->members[1].type, nrbf::MemberType::String());
  EXPECT_EQ(piece->members[3].type, nrbf::MemberType::Of(nrbf::PrimitiveType::Boolean));
  EXPECT_EQ(piece->members[10].type, nrbf::MemberType::Of(nrbf::PrimitiveType::Int64));
  EXPECT_EQ(piece->members[26].type, nrbf::MemberType::Class("EquipPotentialAbilityData", std::string(kRecordLibrary)));

  auto skills = nrbf::ReadGraph(Bytes(save.skills));
  ASSERT_TRUE(skills);
  // A skill map is written as the dictionary itself, with no record class around it, so the root's
  // name is the dictionary type.
  EXPECT_EQ(skills->LayoutOf(*skills->AsClass(skills->root)).name,
            nrbf::dotnet::DictionaryTypeName(nrbf::MemberType::Of(nrbf::PrimitiveType::Int32),
                                             nrbf::MemberType::Class("SkillData", std::string(kRecordLibrary))));
}

// Streams made by hand for the faults a reader must refuse.
class HandMadeStream {
 public:
  nrbf::MemberType Record(const char* name) { return nrbf::MemberType::Class(name, std::string(kRecordLibrary)); }

  // A RecordData whose members are given; all Int32 with value 0 unless replaced.
  nrbf::NodeRef RecordData(std::vector<nrbf::MemberInfo> members, std::vector<nrbf::Value> values) {
    return builder.AddObject(builder.DefineClass("RecordData", std::string(kRecordLibrary), std::move(members)),
                             std::move(values));
  }

  // The two vectors run in parallel: members[i] describes values[i]. A test that retypes or drops
  // an entry does so in both, so that the stream stays well formed and just the record reader has
  // cause to refuse it.
  static std::pair<std::vector<nrbf::MemberInfo>, std::vector<nrbf::Value>> RecordDataMembers() {
    std::vector<nrbf::MemberInfo> members;
    std::vector<nrbf::Value> values;
    // The dotori:: is needed because the member function RecordData hides the struct's name inside
    // this class.
    for (std::string_view name : FieldNames<dotori::RecordData>()) {
      members.push_back({std::string(name), nrbf::MemberType::Of(nrbf::PrimitiveType::Int32)});
      values.emplace_back(std::int32_t{0});
    }
    return {members, values};
  }

  // An InventoryData whose equipment list and item map are given.
  nrbf::NodeRef Inventory(nrbf::Value list, nrbf::Value map) {
    // The names and types are spelled out to match InventoryData, and the four worn indexes are
    // -1, so a refusal comes from the list or map passed in.
    std::vector<nrbf::MemberInfo> members = {
        {"equip_list", nrbf::GraphBuilder::ListType(Record("EquipData"))},
        {"item_dict", nrbf::GraphBuilder::DictionaryType(nrbf::MemberType::Of(nrbf::PrimitiveType::Int32), Record("ItemData"))},
        {"equip_weapon_index", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32)},
        {"equip_head_index", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32)},
        {"equip_shield_index", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32)},
        {"equip_ring_index", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32)}};
    return builder.AddObject(builder.DefineClass("InventoryData", std::string(kRecordLibrary), members),
                             {list, map, std::int32_t{-1}, std::int32_t{-1}, std::int32_t{-1}, std::int32_t{-1}});
  }

  nrbf::NodeRef EmptyItemMap() {
    return builder.AddDictionary(nrbf::MemberType::Of(nrbf::PrimitiveType::Int32), Record("ItemData"), {});
  }

  // root must come from this object's builder, since Build turns that builder's nodes into the
  // graph. If either step fails the test is marked failed and the result is empty.
  std::vector<std::uint8_t> Write(nrbf::NodeRef root) {
    auto graph = builder.Build(root);
    EXPECT_TRUE(graph) << graph.error().reason;
    if (!graph) return {};
    auto bytes = nrbf::WriteGraph(*graph);
    EXPECT_TRUE(bytes) << bytes.error().reason;
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }

  nrbf::GraphBuilder builder;
};

// Returns an empty string when the stream is read after all, so the caller's search for a word in
// the reason fails too.
template <class T>
std::string Refusal(const std::vector<std::uint8_t>& bytes) {
  auto read = ReadRecordBytes<T>(bytes);
  EXPECT_FALSE(read) << "a faulty stream was read";
  return read ? std::string() : read.error().reason;
}

TEST(RecordFormatTest, AMemberOfAnotherTypeIsRefusedWithItsName) {
  HandMadeStream s;
  auto [members, values] = HandMadeStream::RecordDataMembers();
  // Index 3 is death_count, the name the refusal has to give; the value below is widened with it
  // so that type and value agree.
  members[3].type = nrbf::MemberType::Of(nrbf::PrimitiveType::Int64);
  values[3] = std::int64_t{5};
  const std::string reason = Refusal<RecordData>(s.Write(s.RecordData(members, values)));
  EXPECT_NE(reason.find("RecordData.death_count"), std::string::npos) << reason;
}

TEST(RecordFormatTest, AMissingOrAnExtraMemberIsRefused) {
  {
    HandMadeStream s;
    auto [members, values] = HandMadeStream::RecordDataMembers();
    members.pop_back();
    values.pop_back();
    EXPECT_NE(Refusal<RecordData>(s.Write(s.RecordData(members, values))).find("members"), std::string::npos);
  }
  {
    HandMadeStream s;
    auto [members, values] = HandMadeStream::RecordDataMembers();
    // The count stays right here, so the refusal must come from the names: it reports
    // rand_box_count, the member expected in that place.
    members.back().name = "rand_box_total";
    EXPECT_NE(Refusal<RecordData>(s.Write(s.RecordData(members, values))).find("rand_box_count"), std::string::npos);
  }
}

TEST(RecordFormatTest, AStreamOfAnotherRecordOrOfNoRecordIsRefused) {
  const SaveRecords save = testing::RandomSave(3);
  EXPECT_NE(Refusal<InventoryData>(Bytes(save.player)).find("expected a InventoryData object, found class PlayerData"),
            std::string::npos);
  EXPECT_FALSE(ReadRecordBytes<PlayerData>(Bytes(save.skills)));
  EXPECT_FALSE(ReadRecordBytes<SkillMap>(Bytes(save.record)));
  HandMadeStream s;
  // The root is a bare string that spells a record's name; the text alone must not pass for the
  // object.
  EXPECT_FALSE(ReadRecordBytes<PlayerData>(s.Write(s.builder.AddString("PlayerData"))));
}

TEST(RecordFormatTest, AListWhoseSizeRunsPastItsItemsIsRefused) {
  HandMadeStream s;
  const nrbf::MemberType element = s.Record("EquipData");
  // Two slots, against a _size of 5 below. AddList is given just the elements and no size, so the
  // list class is defined by hand with its three fields.
  const nrbf::NodeRef items = s.builder.AddArray(element, std::vector<nrbf::Value>(2));
  const auto list_class = s.builder.DefineClass(nrbf::dotnet::ListTypeName(element), "",
                                                {{"_items", nrbf::dotnet::ArrayTypeOf(element)},
                                                 {"_size", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32)},
                                                 {"_version", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32)}});
  const nrbf::NodeRef list = s.builder.AddObject(list_class, {items, std::int32_t{5}, std::int32_t{5}});
  const std::string reason = Refusal<InventoryData>(s.Write(s.Inventory(list, s.EmptyItemMap())));
  EXPECT_NE(reason.find("_size"), std::string::npos) << reason;
}

TEST(RecordFormatTest, ANullPieceInTheListIsRefused) {
  HandMadeStream s;
  const std::vector<nrbf::Value> pieces(1);
  const nrbf::NodeRef list = s.builder.AddList(s.Record("EquipData"), pieces);
  const std::string reason = Refusal<InventoryData>(s.Write(s.Inventory(list, s.EmptyItemMap())));
  EXPECT_NE(reason.find("equip_list[0]"), std::string::npos) << reason;
}

TEST(RecordFormatTest, AKeyThatAppearsTwiceIsRefused) {
  // A skill map with two entries for skill 3.
  HandMadeStream s;
  const nrbf::MemberType skill = s.Record("SkillData");
  std::vector<nrbf::MemberInfo> members;
  std::vector<nrbf::Value> values;
  for (std::string_view name : FieldNames<SkillData>()) {
    const bool text = name == "name" || name == "explain01" || name == "explain02";
    members.push_back({std::string(name), text ? nrbf::MemberType::String() : nrbf::MemberType::Of(nrbf::PrimitiveType::Int32)});
    // Each number is 3, so both skills carry the number of the key they are filed under. The
    // branches are wrapped in Value because a node reference and an integer have different types.
    values.push_back(text ? nrbf::Value{s.builder.AddString("")} : nrbf::Value{std::int32_t{3}});
  }
  const auto skill_class = s.builder.DefineClass("SkillData", std::string(kRecordLibrary), members);
  const nrbf::NodeRef a = s.builder.AddObject(skill_class, values);
  const nrbf::NodeRef b = s.builder.AddObject(skill_class, values);
  const std::vector<std::pair<nrbf::Value, nrbf::Value>> entries = {{std::int32_t{3}, a}, {std::int32_t{3}, b}};
  const nrbf::NodeRef map = s.builder.AddDictionary(nrbf::MemberType::Of(nrbf::PrimitiveType::Int32), skill, entries);
  auto graph = s.builder.Build(map);
  // Refusing the doubled key in the builder is acceptable, but then no stream exists to give the
  // reader, so the test is skipped rather than passed.
  if (!graph) GTEST_SKIP() << "the builder itself refuses a doubled key: " << graph.error().reason;
  auto written = nrbf::WriteGraph(*graph);
  ASSERT_TRUE(written);
  const std::string reason = Refusal<SkillMap>(*written);
  EXPECT_EQ(reason.rfind("skill_data", 0), 0u) << reason;
  EXPECT_NE(reason.find("repeats a key"), std::string::npos) << reason;
}

TEST(RecordFormatTest, PotentialLinesMustBeExactlyThree) {
  InventoryData inventory;
  EquipData piece;
  piece.potential_data = EquipPotentialAbilityData{};
  inventory.equip_list.push_back(piece);
  std::vector<std::uint8_t> bytes = Bytes(inventory);
  // The three lines are the stream's only int[] (ArraySinglePrimitive: 0F, id, length, 08):
  // declare four and add a fourth value.
  std::size_t at = 0;
  // The header takes 10 bytes: the marker at 0, the id at 1 to 4, the length at 5 to 8 with its
  // low byte first, and the type at 9. The bound at + 10 keeps the read of bytes[at + 9] inside
  // the vector.
  while (at + 10 <= bytes.size() && !(bytes[at] == 0x0F && bytes[at + 5] == 3 && bytes[at + 6] == 0 &&
                                       bytes[at + 7] == 0 && bytes[at + 8] == 0 && bytes[at + 9] == 0x08)) {
    ++at;
  }
  ASSERT_LT(at + 10, bytes.size());
  bytes[at + 5] = 4;
  // The values begin at offset 10, so these four bytes become the first line, a 32-bit zero, and
  // the three old ones follow. Without them the raised length would swallow the next bytes, and
  // the stream could be refused for a different reason.
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at + 10), {0x00, 0x00, 0x00, 0x00});
  const std::string reason = Refusal<InventoryData>(bytes);
  EXPECT_NE(reason.find("option_index"), std::string::npos) << reason;
}

TEST(RecordFormatTest, EveryCutOfAStreamIsRefusedWithoutACrash) {
  const SaveRecords save = testing::LargeSave(1, 1);
  const std::vector<std::uint8_t> bytes = Bytes(save.inventory);
  // The full length is left out, since that one reads. LargeSave(1, 1) keeps the stream short,
  // which matters because each cut is parsed from the start.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(ReadRecordBytes<InventoryData>(std::span(bytes.data(), length))) << length;
  }
}

}  // namespace
}  // namespace dotori
