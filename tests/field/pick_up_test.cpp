/*
 * Lays drops where the character stands, lets time pass and checks whether each drop is gone and
 * what the player then holds. Coins are taken at once, while items and equipment become
 * collectable after a second, so those tests run a little longer than that. A full inventory
 * leaves the drop lying and shows the alert. Drops are followed through object references, because
 * a taken drop no longer exists and can only be asked whether it is alive.
 */
#include <limits>
#include <string>
#include <vector>

#include "drop_fixture.h"

namespace dotori::field_test {
namespace {

class PickUpTest : public DropTest {
 protected:
  // A drop right where the character stands.
  engine::ObjectRef DropAtCharacter(int type, int code, int gold = 0) {
    // A coin uses only `gold`; other types use only `type` and `code`.
    if (type == MobItemDrop::kCoin) {
      drops->GoldDrop(player->position(), gold);
    } else {
      drops->GenerateItem(type, code, player->position(), 0);
    }
    // LastDrop() is read right after the drop is made, before another drop can take its place.
    return LastDrop().Ref();
  }
  // Holds the first `n` items of the catalog, one of each.
  void HoldItems(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      const int code = data->item_dict.Keys()[i];
      // A copy goes into the inventory, so counts that grow there leave the catalog entry alone.
      data->inventory_data.item_dict.Add(code, data->item_dict.at(code).DeepCopy());
    }
  }
  void HoldPieces(std::size_t n) {
    // Pieces do not stack: n copies of the same code fill n slots.
    for (std::size_t i = 0; i < n; ++i) data->inventory_data.equip_list.push_back(data->equip_dict.at(5001).DeepCopy());
  }
  int ItemCount(int code) const {
    const ItemData* item = data->inventory_data.item_dict.Find(code);
    return item != nullptr ? item->count : 0;
  }
};

TEST_F(PickUpTest, AnItemTouchedInItsFirstSecondStaysAndIsTakenOnceItIsCollectable) {
  BuildDropField();
  const engine::ObjectRef item = DropAtCharacter(MobItemDrop::kItem, 1);
  Seconds(0.9f);
  EXPECT_TRUE(item.Alive());
  EXPECT_EQ(ItemCount(1), 0);
  // Now 1.1 seconds in total. The character has not moved, so a pick-up must also work for a
  // contact that began before the drop was collectable.
  Seconds(0.2f);
  EXPECT_FALSE(item.Alive());
  EXPECT_EQ(ItemCount(1), 1);
}

TEST_F(PickUpTest, ACoinIsTakenAtOnceIntoThePurse) {
  BuildDropField();
  Player().gold = 5;
  const engine::ObjectRef coin = DropAtCharacter(MobItemDrop::kCoin, 0, 120);
  Frames(2);
  EXPECT_FALSE(coin.Alive());
  EXPECT_EQ(Player().gold, 125);
}

// Only 10 of the 999 fit. The rest is lost, and the coin is used up all the same.
TEST_F(PickUpTest, GoldStopsAtTheCap) {
  BuildDropField();
  Player().gold = PlayerData::MAX_LONG - 10;
  const engine::ObjectRef coin = DropAtCharacter(MobItemDrop::kCoin, 0, 999);
  Frames(2);
  EXPECT_FALSE(coin.Alive());
  EXPECT_EQ(Player().gold, PlayerData::MAX_LONG);
}

struct SlotCase {
  const char* name;
  std::size_t held_items;
  std::size_t held_pieces;
  bool drop_piece;
  bool drop_held_code;  // an item of a code already held (the first catalog item)
  bool taken;
};

class SlotLimitTest : public PickUpTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotLimitTest, TheSlotCountLimitsPiecesAndDistinctItemsSeparately) {
  const SlotCase& c = GetParam();
  BuildDropField();
  // The table below is written for 12 slots, so another default would make its cases meaningless.
  ASSERT_EQ(Player().slot_count, 12);
  HoldItems(c.held_items);
  HoldPieces(c.held_pieces);
  const int first_code = data->item_dict.Keys()[0];
  // The thirteenth key: HoldItems() takes at most the first twelve here, so this code is never
  // held already.
  const int new_code = data->item_dict.Keys()[12];
  const int code = c.drop_piece ? 5002 : (c.drop_held_code ? first_code : new_code);
  const engine::ObjectRef drop = DropAtCharacter(c.drop_piece ? MobItemDrop::kEquipment : MobItemDrop::kItem, code);
  Seconds(1.2f);

  EXPECT_EQ(drop.Alive(), !c.taken);
  // The alert and the refusal go together: it shows exactly when the drop stays.
  EXPECT_EQ(alert->activeSelf(), !c.taken);
  if (c.drop_piece) {
    EXPECT_EQ(data->inventory_data.equip_list.size(), c.held_pieces + (c.taken ? 1 : 0));
  } else if (c.drop_held_code) {
    // One held plus one picked up. A held code stacks and needs no new slot, which is why it is
    // taken even with twelve held.
    EXPECT_EQ(ItemCount(code), 2);
  } else {
    EXPECT_EQ(data->inventory_data.item_dict.size(), c.held_items + (c.taken ? 1 : 0));
  }
}

// With 11 of a sort held the twelfth fits, with 12 the next is refused. Twelve pieces do not block
// an item, nor twelve items a piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotLimitTest,
    ::testing::Values(SlotCase{"NewItemWithOneSlotLeft", 11, 0, false, false, true},
                      SlotCase{"NewItemWithTwelveHeld", 12, 0, false, false, false},
                      SlotCase{"HeldItemWithTwelveHeld", 12, 0, false, true, true},
                      SlotCase{"PieceWithOneSlotLeft", 0, 11, true, false, true},
                      SlotCase{"PieceWithTwelveHeld", 0, 12, true, false, false},
                      SlotCase{"NewItemWithTwelvePieces", 0, 12, false, false, true},
                      SlotCase{"PieceWithTwelveItems", 12, 0, true, false, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A refusal is not final: the drop is tried again while the character keeps touching it, and two
// frames after a slot opens it is taken. New pieces go to the end of the list.
TEST_F(PickUpTest, ARefusedDropIsTakenOnceASlotIsFreed) {
  BuildDropField();
  HoldPieces(12);
  const engine::ObjectRef drop = DropAtCharacter(MobItemDrop::kEquipment, 5002);
  Seconds(1.2f);
  ASSERT_TRUE(drop.Alive());
  data->inventory_data.equip_list.pop_back();
  Frames(2);
  EXPECT_FALSE(drop.Alive());
  EXPECT_EQ(data->inventory_data.equip_list.back().code, 5002);
}

// The total is 20 plus the skill power, while the remaining count starts from the catalog's slots:
// code 5009 with power 3 has 20 + 3 = 23 in total and 10 + 3 = 13 remaining.
struct UpgradeSlotCase {
  int code;
  int skill_power;
  int total_count;
  int remain_count;
};

class UpgradeSlotTest : public PickUpTest, public ::testing::WithParamInterface<UpgradeSlotCase> {};

TEST_P(UpgradeSlotTest, NewEquipmentGetsTwentySlotsPlusTheUpgradeSkill) {
  const UpgradeSlotCase& c = GetParam();
  BuildDropField();
  SetSkillPower(PlayerItemPick::UPGRADE_SLOT_SKILL, c.skill_power);
  DropAtCharacter(MobItemDrop::kEquipment, c.code);
  Seconds(1.2f);
  ASSERT_EQ(data->inventory_data.equip_list.size(), 1u);
  const EquipData& piece = data->inventory_data.equip_list.front();
  EXPECT_EQ(piece.code, c.code);
  EXPECT_EQ(piece.total_count, c.total_count);
  EXPECT_EQ(piece.remain_count, c.remain_count);
  EXPECT_FALSE(piece.is_equip);
  // An owned piece has its three sub-records.
  EXPECT_TRUE(piece.potential_data.has_value());
  EXPECT_TRUE(piece.upgrade_option_data.has_value());
}

// A ring's catalog has 10 slots, so it starts 10 short of its total.
INSTANTIATE_TEST_SUITE_P(Pieces, UpgradeSlotTest,
                         ::testing::Values(UpgradeSlotCase{5001, 0, 20, 20}, UpgradeSlotCase{5001, 3, 23, 23},
                                           UpgradeSlotCase{5009, 0, 20, 10}, UpgradeSlotCase{5009, 3, 23, 13}));

TEST_F(PickUpTest, DropsWithoutAMeaningfulNameOrTagStayWhereTheyLie) {
  BuildDropField();
  std::vector<engine::ObjectRef> refs;
  // The name must be a whole positive number to count as a code. "12x" catches a parser that stops
  // at the first letter and accepts 12.
  for (const char* name : {"-5", "abc", "", "12x"}) {
    refs.push_back(DropAtCharacter(MobItemDrop::kItem, 1));
    refs.back()->SetName(name);
  }
  refs.push_back(DropAtCharacter(MobItemDrop::kCoin, 0, 10));
  refs.back()->SetTag("Untagged");
  // A full copy, so the comparison below notices a change anywhere in the inventory.
  const InventoryData before = data->inventory_data;
  Seconds(1.2f);
  for (const engine::ObjectRef& ref : refs) EXPECT_TRUE(ref.Alive()) << ref->name();
  EXPECT_EQ(data->inventory_data, before);
  EXPECT_EQ(Player().gold, 0);
  // An ignored drop is not a refused one, so no alert appears.
  EXPECT_FALSE(alert->activeSelf());
}

TEST_F(PickUpTest, DropsAwayFromTheCharacterAreNotTaken) {
  BuildDropField();
  // Four units to the side is out of touch, and 1.5 seconds is ample for a coin that would be
  // taken at once.
  drops->GoldDrop(player->position() + Vec2{4.0f, 0.0f}, 50);
  const engine::ObjectRef coin = LastDrop().Ref();
  Seconds(1.5f);
  EXPECT_TRUE(coin.Alive());
  EXPECT_EQ(Player().gold, 0);
}

}  // namespace
}  // namespace dotori::field_test
