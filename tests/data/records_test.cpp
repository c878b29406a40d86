/*
 * Checks the plain data records for equipment, items, inventories, skills and mobs: first the
 * values a new record starts with, then what DeepCopy carries over. The copy tests build a catalog
 * entry, copy it, change one side and read the other, so a value shared by mistake shows up as a
 * change. Equipment copies get fresh sub-records, item copies share their effect arrays until one
 * is assigned, and mob level copies are fully separate. The tests share no state and need no
 * scene.
 */
#include <gtest/gtest.h>

#include <array>

#include "data/equip_data.h"
#include "data/inventory_data.h"
#include "data/item_data.h"
#include "data/mob_default_data.h"
#include "data/mob_level_data.h"
#include "data/record_data.h"
#include "data/skill_data.h"

namespace dotori {
namespace {

using Lines = std::array<std::int32_t, 3>;

// Leaves the three optional sub-records unset, so the copy tests can see DeepCopy create them. The
// counts of 20 differ from the constructor's 10, so a copy that fell back to defaults would not
// compare equal.
EquipData CatalogLikeWeapon() {
  EquipData e;
  e.code = 5001;
  e.name = "기본칼";
  e.explain = "없음";
  e.type = 1;
  e.level = 1;
  e.total_count = 20;
  e.remain_count = 20;
  e.price = 200;
  e.drop_rate = 300;
  e.stat_str = 2;
  e.offence_power = 10;
  return e;
}

TEST(Records, NewInventoryWearsNothingAndHoldsNothing) {
  const InventoryData inventory;
  EXPECT_TRUE(inventory.equip_list.empty());
  EXPECT_TRUE(inventory.item_dict.empty());
  // The worn-piece indexes start at -1 because 0 would already be a valid list position.
  EXPECT_EQ(inventory.equip_weapon_index, -1);
  EXPECT_EQ(inventory.equip_head_index, -1);
  EXPECT_EQ(inventory.equip_shield_index, -1);
  EXPECT_EQ(inventory.equip_ring_index, -1);
  EXPECT_EQ(RecordData{}, (RecordData{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Records, ConstructorsGiveTheStartingValues) {
  const EquipData e;
  EXPECT_EQ(e.total_count, 10);
  EXPECT_EQ(e.remain_count, 10);
  EXPECT_FALSE(e.is_equip);
  EXPECT_FALSE(e.potential_data.has_value());
  EXPECT_FALSE(e.additional_potential_data.has_value());
  EXPECT_FALSE(e.upgrade_option_data.has_value());

  const ItemData item;
  EXPECT_TRUE(item.is_sale);
  EXPECT_EQ(item.count, 1);
  EXPECT_EQ(item.stat_type.values(), (Lines{0, 0, 0}));
  EXPECT_EQ(item.stat_value.values(), (Lines{0, 0, 0}));
  // Each new item has arrays of its own.
  EXPECT_FALSE(item.stat_type.SharesStorageWith(ItemData{}.stat_type));

  const SkillData skill;
  EXPECT_EQ(skill.max_level, 20);
  EXPECT_EQ(skill.level, 0);
  EXPECT_EQ(skill.skill_power, 0);

  const MobDefaultData mob;
  EXPECT_EQ(mob.code, 1);
  EXPECT_EQ(mob.name, "Mob");
  EXPECT_EQ(mob.description, "설명");
  EXPECT_EQ(mob.speed, 5.0f);
  for (float rate : {mob.exp_rate, mob.gold_rate, mob.drop_rate, mob.damage_rate, mob.hp_rate}) EXPECT_EQ(rate, 1.0f);

  EXPECT_EQ(MobLevelData{}, (MobLevelData{1, 100, 100, 10, 10, 10}));
}

TEST(Records, DeepCopyOfACatalogPieceGetsNewEmptySubRecords) {
  const EquipData catalog = CatalogLikeWeapon();
  const EquipData owned = catalog.DeepCopy();

  // These are ASSERTs because the lines below dereference the optionals, which is undefined when
  // one is empty.
  ASSERT_TRUE(owned.potential_data.has_value());
  ASSERT_TRUE(owned.additional_potential_data.has_value());
  ASSERT_TRUE(owned.upgrade_option_data.has_value());
  EXPECT_EQ(owned.potential_data->option_index, (Lines{0, 0, 0}));
  EXPECT_EQ(owned.additional_potential_data->option_index, (Lines{0, 0, 0}));
  EXPECT_EQ(*owned.upgrade_option_data, EquipUpgradeOptionData{});
  // Every plain field is copied; the catalog entry keeps having no sub-records.
  EquipData plain = owned;
  // With the sub-records emptied, a single equality check covers the remaining fields together.
  plain.potential_data.reset();
  plain.additional_potential_data.reset();
  plain.upgrade_option_data.reset();
  EXPECT_EQ(plain, catalog);
  EXPECT_FALSE(catalog.potential_data.has_value());
}

// Grades and flags are plain fields and survive the copy, while the sub-records are rebuilt at
// their defaults: {9, 10, 13} becomes {0, 0, 0} and an offence_power of 24 becomes 0. A caller
// that needs the lines has to carry them over itself.
TEST(Records, DeepCopyOfAnOwnedPieceKeepsTheGradesButLosesTheLines) {
  EquipData owned = CatalogLikeWeapon().DeepCopy();
  owned.is_equip = true;
  owned.is_lock = true;
  owned.potential_grade = 2;
  owned.additional_potential_grade = 1;
  owned.potential_data->option_index = {9, 10, 13};
  owned.additional_potential_data->option_index = {15, 15, 1};
  owned.upgrade_option_data->offence_power = 24;

  const EquipData copy = owned.DeepCopy();
  EXPECT_EQ(copy.potential_grade, 2);
  EXPECT_EQ(copy.additional_potential_grade, 1);
  EXPECT_TRUE(copy.is_equip);
  EXPECT_TRUE(copy.is_lock);
  EXPECT_EQ(copy.potential_data->option_index, (Lines{0, 0, 0}));
  EXPECT_EQ(copy.additional_potential_data->option_index, (Lines{0, 0, 0}));
  EXPECT_EQ(copy.upgrade_option_data->offence_power, 0);
  // The source is untouched.
  EXPECT_EQ(owned.potential_data->option_index, (Lines{9, 10, 13}));
}

TEST(Records, ItemCopyHasItsOwnCountButSharesTheEffectArrays) {
  ItemData catalog;
  catalog.code = 1004;
  catalog.stat_type = Lines{5, 6, 0};
  catalog.stat_value = Lines{3, 15, 0};

  ItemData owned = catalog.DeepCopy();
  // The count is held by value, so raising it to 5 here leaves the catalog at its starting 1.
  owned.count = 5;
  EXPECT_EQ(catalog.count, 1);
  EXPECT_TRUE(owned.stat_type.SharesStorageWith(catalog.stat_type));
  EXPECT_TRUE(owned.stat_value.SharesStorageWith(catalog.stat_value));
  EXPECT_EQ(owned.stat_value[1], 15);

  // Storing new values in a copy gives that copy its own storage; the catalog keeps its values.
  owned.stat_value = Lines{1, 2, 3};
  EXPECT_FALSE(owned.stat_value.SharesStorageWith(catalog.stat_value));
  EXPECT_EQ(catalog.stat_value.values(), (Lines{3, 15, 0}));
}

TEST(Records, MobLevelCopiesAreIndependent) {
  const MobLevelData step{50, 1900, 1900, 109, 130, 580};
  MobLevelData mob = step.DeepCopy();
  EXPECT_EQ(mob, step);
  // Lowers the copy to 1500, while the step it came from must stay at 1900.
  mob.remain_hp -= 400;
  EXPECT_EQ(step.remain_hp, 1900);
}

}  // namespace
}  // namespace dotori
