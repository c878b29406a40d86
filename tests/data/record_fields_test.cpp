/*
 * Checks the field lists through which code can read or write a record without naming its members.
 * FieldNames and FieldKinds describe a record type, and ForEachField hands a visitor each field
 * with a reference to its value. The tests first pin names, order and kinds, then use the lists in
 * both directions: a small writer prints an inventory down to its nested records, and a visitor
 * sets one member by name.
 */
#include "data/record_fields.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/equip_data.h"
#include "data/equip_potential_ability_data.h"
#include "data/equip_upgrade_option_data.h"
#include "data/inventory_data.h"
#include "data/item_data.h"
#include "data/player_data.h"
#include "data/record_data.h"
#include "data/skill_data.h"

namespace dotori {
namespace {

template <SavedRecord R>
std::vector<std::string> Names() {
  std::vector<std::string> out;
  // The views are copied into strings so that a whole list can be compared at once with the
  // literal lists below.
  for (std::string_view name : FieldNames<R>()) out.emplace_back(name);
  return out;
}

// The save format's member names and order.
TEST(RecordFields, MembersAreListedByNameInDeclaredOrder) {
  // Names are compared as exact text, including spellings such as bos_kill_count and
  // Increase_price. Renaming, moving, adding or dropping a member of a listed record therefore
  // fails here.
  EXPECT_EQ(Names<PlayerData>(),
            (std::vector<std::string>{"level", "total_exp", "exp", "gold", "ruby", "remain_sp", "total_hp",
                                      "total_mp", "current_hp", "current_mp", "offence_power", "defense_power",
                                      "boss_damage", "gold_percent", "player_speed", "my_str", "sum_str", "my_dex",
                                      "sum_dex", "my_luk", "sum_luk", "slot_count"}));
  EXPECT_EQ(Names<InventoryData>(),
            (std::vector<std::string>{"equip_list", "item_dict", "equip_weapon_index", "equip_head_index",
                                      "equip_shield_index", "equip_ring_index"}));
  EXPECT_EQ(Names<RecordData>(),
            (std::vector<std::string>{"play_time", "mob_kill_count", "bos_kill_count", "death_count",
                                      "total_enchant_count", "success_count_70", "fail_count_70",
                                      "success_count_30", "fail_count_30", "cube_count", "rand_box_count"}));
  EXPECT_EQ(Names<EquipData>(),
            (std::vector<std::string>{"code", "name", "explain", "is_equip", "is_lock", "type", "level",
                                      "total_count", "upgrade_count", "remain_count", "price", "drop_rate",
                                      "boss_drop_rate", "boss_grade", "stat_str", "stat_dex", "stat_luk",
                                      "all_stat", "offence_power", "defense_power", "boss_damage", "hp",
                                      "player_speed", "gold_per", "potential_grade", "additional_potential_grade",
                                      "potential_data", "additional_potential_data", "upgrade_option_data"}));
  EXPECT_EQ(Names<EquipUpgradeOptionData>(),
            (std::vector<std::string>{"stat_str", "stat_dex", "stat_luk", "offence_power", "defense_power",
                                      "boss_damage", "hp"}));
  EXPECT_EQ(Names<EquipPotentialAbilityData>(), (std::vector<std::string>{"option_index"}));
  EXPECT_EQ(Names<ItemData>(),
            (std::vector<std::string>{"code", "name", "explain", "type", "price", "is_sale", "drop_rate",
                                      "boss_drop_rate", "boss_grade", "count", "rate", "equip_type", "stat_type",
                                      "stat_value", "recovery_hp"}));
  EXPECT_EQ(Names<SkillData>(),
            (std::vector<std::string>{"code", "name", "explain01", "explain02", "max_level", "level",
                                      "default_price", "Increase_price", "value", "skill_power"}));
}

TEST(RecordFields, KindsFollowTheMemberTypes) {
  using K = FieldKind;
  // Being constexpr, the kinds are worked out at compile time. The indexes below count from 0 in
  // the order of the names above, so a member inserted in front shifts them: price is at 10 in
  // EquipData but at 4 in ItemData.
  constexpr auto player = FieldKinds<PlayerData>();
  EXPECT_EQ(player[1], K::Int32);  // total_exp
  EXPECT_EQ(player[2], K::Int64);  // exp
  EXPECT_EQ(player[3], K::Int64);  // gold
  constexpr auto equip = FieldKinds<EquipData>();
  EXPECT_EQ(equip[1], K::String);
  EXPECT_EQ(equip[3], K::Bool);
  EXPECT_EQ(equip[10], K::Int64);  // price
  EXPECT_EQ(equip[26], K::Record);
  EXPECT_EQ(equip[28], K::Record);
  EXPECT_EQ(FieldKinds<EquipPotentialAbilityData>()[0], K::Int32Array);
  constexpr auto item = FieldKinds<ItemData>();
  EXPECT_EQ(item[4], K::Int64);  // price
  EXPECT_EQ(item[5], K::Bool);   // is_sale
  EXPECT_EQ(item[12], K::Int32Array);
  EXPECT_EQ(item[13], K::Int32Array);
  constexpr auto inventory = FieldKinds<InventoryData>();
  EXPECT_EQ(inventory[0], K::RecordList);
  EXPECT_EQ(inventory[1], K::RecordMap);
  EXPECT_EQ(inventory[2], K::Int32);
}

// A small generic writer, as a save format would be: it walks every member through the field
// lists alone, into nested records, lists and maps, and writes null for an absent sub-record.
class Dump {
 public:
  // Record and Value call each other: Record visits the members, and a Value overload that meets a
  // nested record comes back here. The overload is chosen by the member's static type, so a new
  // kind of member needs an overload of its own.
  template <SavedRecord R>
  void Record(const R& record) {
    out_ << R::kRecordName << "{";
    bool first = true;
    ForEachField(record, [&](const auto& field, const auto& value) {
      // The comma goes in front of each member except the first, so none is left before the
      // closing brace.
      if (!first) out_ << ",";
      first = false;
      out_ << field.name << "=";
      Value(value);
    });
    out_ << "}";
  }
  std::string str() const { return out_.str(); }

 private:
  void Value(std::int32_t v) { out_ << v; }
  // The suffix makes the width visible in the text, so the test can tell that a price of 200 was
  // visited as a 64-bit value.
  void Value(std::int64_t v) { out_ << v << "L"; }
  // Without this overload a bool would be promoted to an integer and come out as 1 or 0.
  void Value(bool v) { out_ << (v ? "true" : "false"); }
  void Value(const std::string& v) { out_ << '"' << v << '"'; }
  void Value(const std::array<std::int32_t, 3>& v) { out_ << "[" << v[0] << "," << v[1] << "," << v[2] << "]"; }
  void Value(const SharedIntArray3& v) { Value(v.values()); }
  template <SavedRecord R>
  void Value(const std::optional<R>& v) {
    if (v) {
      Record(*v);
    } else {
      out_ << "null";
    }
  }
  template <SavedRecord R>
  void Value(const std::vector<R>& list) {
    out_ << "[";
    for (const R& r : list) Record(r);
    out_ << "]";
  }
  template <SavedRecord R>
  void Value(const OrderedMap<std::int32_t, R>& map) {
    out_ << "{";
    // Entries are written in the map's own order, which is insertion order and not sorted by key.
    for (const auto& [key, r] : map) {
      out_ << key << ":";
      Record(r);
    }
    out_ << "}";
  }

  std::ostringstream out_;
};

TEST(RecordFields, AGenericWriterReachesEveryNestedMember) {
  InventoryData inventory;
  EquipData piece;
  piece.code = 5001;
  piece.price = 200;
  // The original piece has no sub-records, yet the copy has them: DeepCopy creates default ones
  // where they are absent. The next line depends on this, since it dereferences potential_data.
  inventory.equip_list.push_back(piece.DeepCopy());
  inventory.equip_list.back().potential_data->option_index = {9, 0, 17};
  // Pushed without DeepCopy, this piece keeps its empty sub-records and produces the null text
  // checked below.
  inventory.equip_list.push_back(piece);  // no sub-records
  ItemData item;
  item.code = 1004;
  item.stat_type = std::array<std::int32_t, 3>{5, 6, 0};
  inventory.item_dict.Add(1004, item);
  inventory.equip_weapon_index = 0;

  Dump dump;
  dump.Record(inventory);
  const std::string text = dump.str();
  // The searched fragments span neighbouring members, so they check order as well as values. This
  // one needs code to be the first member of EquipData.
  EXPECT_NE(text.find("InventoryData{equip_list=[EquipData{code=5001,"), std::string::npos) << text;
  EXPECT_NE(text.find("price=200L"), std::string::npos);
  EXPECT_NE(text.find("potential_data=EquipPotentialAbilityData{option_index=[9,0,17]}"), std::string::npos);
  EXPECT_NE(text.find("upgrade_option_data=EquipUpgradeOptionData{stat_str=0,"), std::string::npos);
  // The closing brace belongs to the match, because upgrade_option_data is the last member. Only
  // the second piece can produce this text.
  EXPECT_NE(text.find("additional_potential_data=null,upgrade_option_data=null}"), std::string::npos);
  EXPECT_NE(text.find("item_dict={1004:ItemData{code=1004,"), std::string::npos);
  EXPECT_NE(text.find("stat_type=[5,6,0]"), std::string::npos);
  // The head index was never set, so this also fixes its default of -1, distinct from the weapon
  // index of 0.
  EXPECT_NE(text.find("equip_weapon_index=0,equip_head_index=-1"), std::string::npos);
}

TEST(RecordFields, AReaderCanWriteThroughTheSameList) {
  SkillData skill;
  ForEachField(skill, [](const auto& field, auto& value) {
    // The visitor is instantiated for each member type, and an ordinary if would need the
    // assignment below to compile for all of them. The reference has to be stripped first, because
    // decltype(value) is a reference type and would never equal std::int32_t.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::int32_t>) {
      // The name is compared at run time, so the other 32-bit members pass the type test but stay
      // unchanged.
      if (field.name == "Increase_price") value = 2500;
    }
  });
  EXPECT_EQ(skill.Increase_price, 2500);
}

}  // namespace
}  // namespace dotori
