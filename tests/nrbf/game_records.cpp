/*
 * Puts together four sample save graphs with GraphBuilder for use in tests. Each record function
 * declares its class types, fills objects with fixed or index-derived values and passes the root
 * to Finish, which builds the graph. Nested objects are added before the ones that hold them,
 * because a parent takes its children as NodeRefs. Values are matched to members by position, so
 * adding or moving a member means changing the value list in the same way. Nothing is random:
 * equal arguments give equal content.
 */
#include "game_records.h"

#include <string>
#include <vector>

#include "platform/nrbf/builder.h"

namespace engine::nrbf::testing {
namespace {

const std::string kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

MemberInfo Int(const char* name) { return {name, MemberType::Of(PrimitiveType::Int32)}; }
MemberInfo Long(const char* name) { return {name, MemberType::Of(PrimitiveType::Int64)}; }
MemberInfo Bool(const char* name) { return {name, MemberType::Of(PrimitiveType::Boolean)}; }
MemberInfo Text(const char* name) { return {name, MemberType::String()}; }
MemberInfo Ints(const char* name) { return {name, MemberType::ArrayOf(PrimitiveType::Int32)}; }
// The nested type is placed in kLibrary, so the DefineClass call for that type has to name the
// same library.
MemberInfo Record(const char* name, const char* type) { return {name, MemberType::Class(type, kLibrary)}; }

// Moves the finished Graph out of the build result. If the build fails, the caller gets an empty
// Graph and the reason is dropped.
Graph Finish(GraphBuilder& b, NodeRef root) {
  auto graph = b.Build(root);
  return graph ? std::move(graph).value() : Graph{};
}

}  // namespace

Graph PlayerRecord() {
  GraphBuilder b;
  const ClassType player = b.DefineClass(
      "PlayerData", kLibrary,
      {Int("level"), Int("total_exp"), Long("exp"), Long("gold"), Int("ruby"), Int("remain_sp"), Int("total_hp"),
       Int("total_mp"), Int("current_hp"), Int("current_mp"), Int("offence_power"), Int("defense_power"),
       Int("boss_damage"), Int("gold_percent"), Int("player_speed"), Int("my_str"), Int("sum_str"), Int("my_dex"),
       Int("sum_dex"), Int("my_luk"), Int("sum_luk"), Int("slot_count")});
  // exp and gold are Int64 members, so their values are spelled as std::int64_t; 123456789012 is
  // far beyond the Int32 maximum of 2147483647. total_exp is an Int32, and its 999999999 still
  // fits.
  return Finish(b, b.AddObject(player, {57, 999999999, std::int64_t{123456789012}, std::int64_t{999999999999}, 0, 3,
                                        4200, 50, 4100, 50, 310, 44, 12, 5, 130, 20, 61, 18, 40, 0, 22, 24}));
}

Graph CountersRecord() {
  GraphBuilder b;
  const ClassType counters = b.DefineClass(
      "RecordData", kLibrary,
      {Int("play_time"), Int("mob_kill_count"), Int("bos_kill_count"), Int("death_count"), Int("total_enchant_count"),
       Int("success_count_70"), Int("fail_count_70"), Int("success_count_30"), Int("fail_count_30"), Int("cube_count"),
       Int("rand_box_count")});
  // The enchant counts agree with each other: 60 + 30 + 10 + 20 gives the total_enchant_count of
  // 120.
  return Finish(b, b.AddObject(counters, {615, 23000, 14, 9, 120, 60, 30, 10, 20, 45, 3}));
}

Graph InventoryRecord(int pieces, int items) {
  GraphBuilder b;
  // One class serves both potential_data and additional_potential_data; a piece gets two separate
  // objects of it.
  const ClassType potential = b.DefineClass("EquipPotentialAbilityData", kLibrary, {Ints("option_index")});
  const ClassType upgrade = b.DefineClass("EquipUpgradeOptionData", kLibrary,
                                          {Int("stat_str"), Int("stat_dex"), Int("stat_luk"), Int("offence_power"),
                                           Int("defense_power"), Int("boss_damage"), Int("hp")});
  const ClassType equip = b.DefineClass(
      "EquipData", kLibrary,
      {Int("code"), Text("name"), Text("explain"), Bool("is_equip"), Bool("is_lock"), Int("type"), Int("level"),
       Int("total_count"), Int("upgrade_count"), Int("remain_count"), Long("price"), Int("drop_rate"),
       Int("boss_drop_rate"), Int("boss_grade"), Int("stat_str"), Int("stat_dex"), Int("stat_luk"), Int("all_stat"),
       Int("offence_power"), Int("defense_power"), Int("boss_damage"), Int("hp"), Int("player_speed"), Int("gold_per"),
       Int("potential_grade"), Int("additional_potential_grade"),
       Record("potential_data", "EquipPotentialAbilityData"),
       Record("additional_potential_data", "EquipPotentialAbilityData"),
       Record("upgrade_option_data", "EquipUpgradeOptionData")});
  const ClassType item = b.DefineClass(
      "ItemData", kLibrary,
      {Int("code"), Text("name"), Text("explain"), Int("type"), Long("price"), Bool("is_sale"), Int("drop_rate"),
       Int("boss_drop_rate"), Int("boss_grade"), Int("count"), Int("rate"), Int("equip_type"), Ints("stat_type"),
       Ints("stat_value"), Int("recovery_hp")});
  // Both types are used for the member declarations and again for AddList and AddDictionary below,
  // which keeps declared and stored element types the same.
  const MemberType equip_type = MemberType::Class("EquipData", kLibrary);
  const MemberType item_type = MemberType::Class("ItemData", kLibrary);
  const ClassType inventory = b.DefineClass(
      "InventoryData", kLibrary,
      {{"equip_list", GraphBuilder::ListType(equip_type)},
       {"item_dict", GraphBuilder::DictionaryType(MemberType::Of(PrimitiveType::Int32), item_type)},
       Int("equip_weapon_index"), Int("equip_head_index"), Int("equip_shield_index"), Int("equip_ring_index")});

  std::vector<Value> equipment;
  for (int i = 0; i < pieces; ++i) {
    // The first option runs from 1 to 17 and starts again: piece 16 gets 17 and piece 17 gets 1.
    const NodeRef lines = b.AddObject(potential, {b.AddInt32Array(std::vector<std::int32_t>{i % 17 + 1, 0, 3})});
    const NodeRef extra = b.AddObject(potential, {b.AddInt32Array(std::vector<std::int32_t>{0, 0, 0})});
    const NodeRef enchant = b.AddObject(upgrade, {i, 0, 0, 2 * i, 0, 0, 10});
    // Codes cycle through 5001 to 5064, and only piece 0 has is_equip set. upgrade_count and
    // remain_count add up to the total_count of 10: piece 13 has 3 and 7. The price is multiplied
    // in 64 bits to match its Int64 member.
    equipment.push_back(b.AddObject(
        equip, {5001 + i % 64, b.AddString("\xEB\xAC\xB4\xEA\xB8\xB0 " + std::to_string(i)), b.SharedString("\xEC\x97\x86\xEC\x9D\x8C"),
                i == 0, i % 3 == 0, 1 + i % 4, 10 * (i % 20), 10, i % 10, 10 - i % 10, std::int64_t{1000} * i, 50, 5,
                i % 5, i, i, i, 0, 3 * i, i, 0, 0, 0, 0, i % 4, (i + 1) % 4, lines, extra, enchant}));
  }
  std::vector<std::pair<Value, Value>> stacks;
  for (int i = 0; i < items; ++i) {
    // Keys must differ, because ReadDictionary refuses a repeated one. The first five stacks get
    // codes 1 to 5 and the next ones 1006, 1007 and so on, so the keys rise with a gap between the
    // two groups.
    const int code = i < 5 ? i + 1 : 1001 + i;
    stacks.emplace_back(code, b.AddObject(item, {code, b.AddString("item " + std::to_string(code)), b.AddString(""), 1 + i % 5,
                                                 std::int64_t{500} * (i + 1), true, 100, 5, 0, 1 + i, 70, 0,
                                                 b.AddInt32Array(std::vector<std::int32_t>{1, 2, 0}),
                                                 b.AddInt32Array(std::vector<std::int32_t>{5, 3, 0}), i < 5 ? 30 : 0}));
  }
  const NodeRef list = b.AddList(equip_type, equipment);
  const NodeRef dict = b.AddDictionary(MemberType::Of(PrimitiveType::Int32), item_type, stacks);
  // The last four values are the equipment indexes. The head index is 1 only when a second piece
  // exists to point at, and otherwise -1, as the shield and ring indexes are.
  return Finish(b, b.AddObject(inventory, {list, dict, 0, pieces > 1 ? 1 : -1, -1, -1}));
}

// The root is the dictionary itself, keyed by skill code, with no record object around it. With
// `skills` 0 the loop adds nothing and the dictionary is empty.
Graph SkillRecord(int skills) {
  GraphBuilder b;
  const ClassType skill = b.DefineClass("SkillData", kLibrary,
                                        {Int("code"), Text("name"), Text("explain01"), Text("explain02"), Int("max_level"),
                                         Int("level"), Int("default_price"), Int("Increase_price"), Int("value"),
                                         Int("skill_power")});
  std::vector<std::pair<Value, Value>> entries;
  for (int code = 1; code <= skills; ++code) {
    // Levels cycle through 0 to 6 and skill_power is three times the level: code 9 has level 2 and
    // power 6, while code 7 is back at level 0.
    const int level = code % 7;
    entries.emplace_back(code, b.AddObject(skill, {code, b.AddString("skill " + std::to_string(code)), b.AddString("+"),
                                                   b.AddString("%"), 20, level, 1000, 500, 3, 3 * level}));
  }
  return Finish(b, b.AddDictionary(MemberType::Of(PrimitiveType::Int32), MemberType::Class("SkillData", kLibrary), entries));
}

}  // namespace engine::nrbf::testing
