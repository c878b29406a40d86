/*
 * Drives the drop spawner through coins, catalog rolls, single items, tosses and mob events, and
 * reads the results back from the drop folder. A test builds the field first, then sets what the
 * roll depends on, such as map level, LUK or the stored drop rate, and forces the random draws
 * just before the spawner is called. The override is global, so the forced value has to be in
 * place before RandomDrop or GenerateItem draws. Drop chances are pinned by trying the rolls on
 * either side of a threshold instead of by counting many random drops.
 */
#include <set>
#include <string>
#include <vector>

#include "drop_fixture.h"
#include "field/mob_hit.h"

namespace dotori::field_test {
namespace {

constexpr Vec2 kKillAt{3.0f, -2.0f};
// A weapon of level 30 and a scroll, both with a drop weight of 10.
constexpr int kWeightTenPiece = 5004;
constexpr int kWeightTenItem = 1014;

// An amount of gold and the number of the coin picture expected for it.
struct CoinCase {
  int gold;
  int picture;
};

class CoinPictureTest : public DropTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinPictureTest, TheCoinShowsThePictureOfItsAmountAndCarriesItInItsName) {
  BuildDropField();
  drops->GoldDrop(kKillAt, GetParam().gold);
  GameObject& coin = LastDrop();
  EXPECT_EQ(coin.name(), std::to_string(GetParam().gold));
  EXPECT_EQ(coin.tag(), "Gold");
  EXPECT_EQ(Sprite(coin), "Images/Money/money" + std::to_string(GetParam().picture));
}

// The amounts sit on both sides of each step: 49 and 50, 99 and 100, 199 and 200, 999 and 1000.
// Zero still gets the first picture, and two billion, close to the limit of a 32-bit int, stays on
// the fifth.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinPictureTest,
                         ::testing::Values(CoinCase{0, 1}, CoinCase{49, 1}, CoinCase{50, 2}, CoinCase{99, 2},
                                           CoinCase{100, 3}, CoinCase{199, 3}, CoinCase{200, 4}, CoinCase{999, 4},
                                           CoinCase{1000, 5}, CoinCase{2000000000, 5}));

// The parameter is an index into level_list, not a level: index 6, for example, stands for level
// 60.
class LevelBandTest : public DropTest, public ::testing::WithParamInterface<int> {};

// Every roll forced to its best: exactly the pieces of the band drop.
TEST_P(LevelBandTest, EquipmentDropsFromThirtyLevelsBelowTheMapUpToItsLevel) {
  BuildDropField();
  HuntLevelIndex(GetParam());
  const int v = game->level_list[static_cast<std::size_t>(GetParam())];
  // With a roll of 0 the weight no longer decides which positive entries drop, so what is left to
  // see is the level filter.
  ForceRoll(0);
  drops->RandomDrop(kKillAt, 1.0f);

  std::set<int> expected;
  for (const auto& [code, piece] : data->equip_dict) {
    // The lower end is open and the upper end closed: at map level 60 the band runs from 31 to 60.
    if (piece.drop_rate > 0 && v - 30 < piece.level && piece.level <= v) expected.insert(code);
  }
  // An empty expectation would match an empty drop and the comparison below would prove nothing.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(DroppedCodes(true), expected);
}

INSTANTIATE_TEST_SUITE_P(MapLevels, LevelBandTest, ::testing::Values(0, 3, 6, 10, 13));

// The strongest piece is of level 120, so the top maps drop no equipment at all.
TEST_F(DropTest, AtMapLevel160NoPieceIsInTheBand) {
  BuildDropField();
  // At 160 the band is 131 to 160, wholly above the strongest piece.
  HuntLevelIndex(16);
  ForceRoll(0);
  drops->RandomDrop(kKillAt, 1.0f);
  EXPECT_TRUE(DroppedCodes(true).empty());
  // Items still drop on the same roll, so the missing equipment is due to the band and not to a
  // failed roll.
  EXPECT_FALSE(DroppedCodes(false).empty());
}

TEST_F(DropTest, AtMapLevelSixtyLevelThirtyAndSeventyStayBehindWhileSixtyDrops) {
  BuildDropField();
  HuntLevelIndex(6);
  // The levels checked below only make sense for a map of level 60. Level 30 is just outside,
  // since 60 - 30 < 30 is false, and 70 lies above the map.
  ASSERT_EQ(game->level_list[6], 60);
  ForceRoll(0);
  drops->RandomDrop(kKillAt, 1.0f);
  const std::set<int> dropped = DroppedCodes(true);
  int sixty = 0;
  for (const auto& [code, piece] : data->equip_dict) {
    if (piece.level == 30 || piece.level == 70) {
      EXPECT_EQ(dropped.count(code), 0u) << code;
    }
    if (piece.level == 60) {
      EXPECT_EQ(dropped.count(code), 1u) << code;
      ++sixty;
    }
  }
  // Makes sure the catalog had a level 60 piece to check, or the loop could pass without testing
  // one.
  EXPECT_GT(sixty, 0);
}

// The drop multiplier for LUK is total LUK / 400 as a fraction: 200 LUK adds a half.
struct LukCase {
  const char* name;
  int sum_luk;
  // Stored multiplier, 1 without the potion and 3 with it in the cases below. It moves the item
  // threshold and leaves the piece threshold alone.
  float stored_drop_rate;
  int item_threshold;   // the weight-10 item drops when the roll is below this
  int piece_threshold;  // the weight-10 piece likewise
};

class LukTermTest : public DropTest, public ::testing::WithParamInterface<LukCase> {
 protected:
  // Whether each of the two weight-10 entries drops at roll `a`.
  std::pair<bool, bool> DropsAt(int a) {
    // Clears what the previous call dropped, so the codes read below belong to this roll only.
    // Walking the index upwards relies on a removed child staying in the folder until the next
    // frame has run.
    for (std::size_t i = 0; i < folder->ChildCount(); ++i) folder->Child(i).Remove();
    Frames(1);
    ForceRoll(a);
    drops->RandomDrop(kKillAt, 1.0f);
    engine::Random::ClearOverride();
    const std::set<int> pieces = DroppedCodes(true);
    const std::set<int> items = DroppedCodes(false);
    // The item comes first and the piece second; the test reads them as .first and .second.
    return {items.count(kWeightTenItem) == 1, pieces.count(kWeightTenPiece) == 1};
  }
};

TEST_P(LukTermTest, EachFourHundredLukAddsOneToTheMultiplierAndTheDropPotionRaisesItemsOnly) {
  const LukCase& c = GetParam();
  BuildDropField();
  // The thresholds in the table are worked out for a weight of 10. A change in the catalog stops
  // the test here instead of showing up as a wrong multiplier.
  ASSERT_EQ(data->item_dict.at(kWeightTenItem).drop_rate, 10);
  ASSERT_EQ(data->equip_dict.at(kWeightTenPiece).drop_rate, 10);
  ASSERT_EQ(data->equip_dict.at(kWeightTenPiece).level, 30);
  // The map level has to keep a level 30 piece inside its band, or the piece would fail at each
  // roll whatever the LUK.
  HuntLevelIndex(3);
  Player().sum_luk = c.sum_luk;
  prefs->drop_rate = c.stored_drop_rate;

  // A roll must be strictly below the threshold: without LUK the item drops at 19 and no longer at
  // 20.
  EXPECT_TRUE(DropsAt(c.item_threshold - 1).first);
  EXPECT_FALSE(DropsAt(c.item_threshold).first);
  EXPECT_TRUE(DropsAt(c.piece_threshold - 1).second);
  EXPECT_FALSE(DropsAt(c.piece_threshold).second);
}

// The item thresholds fit 10 * (1 + stored rate + LUK / 400) and the piece thresholds 10 * (1 +
// LUK / 400). With 400 LUK and the potion that is 10 * (1 + 3 + 1) = 50 and 10 * 2 = 20. With 100
// LUK it is 22.5 and 12.5; rolls are whole numbers, so 22 and 12 still pass and the first to fail
// are 23 and 13.
INSTANTIATE_TEST_SUITE_P(Cases, LukTermTest,
                         ::testing::Values(LukCase{"NoLuk", 0, 1.0f, 20, 10}, LukCase{"Luk200", 200, 1.0f, 25, 15},
                                           LukCase{"Luk400", 400, 1.0f, 30, 20}, LukCase{"Luk100", 100, 1.0f, 23, 13},
                                           LukCase{"Luk400WithPotion", 400, 3.0f, 50, 20}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DropTest, ACatalogWeightOfZeroNeverDropsWhileEveryOtherItemDropsOnTheBestRoll) {
  BuildDropField();
  // Only items are read here, so the equipment band does not matter and no map level is chosen.
  ForceRoll(0);
  drops->RandomDrop(kKillAt, 1.0f);
  const std::set<int> items = DroppedCodes(false);
  for (const auto& [code, item] : data->item_dict) {
    EXPECT_EQ(items.count(code), item.drop_rate > 0 ? 1u : 0u) << code;
  }
  // The drop and experience potions come only from bosses.
  EXPECT_EQ(items.count(4), 0u);
  EXPECT_EQ(items.count(5), 0u);
}

TEST_F(DropTest, TheWorstRollDropsNothing) {
  BuildDropField();
  // Level 60 has pieces in its band, so an empty result comes from the rolls and not from the
  // band.
  HuntLevelIndex(6);
  ForceHighestRolls();
  drops->RandomDrop(kKillAt, 1.0f);
  EXPECT_TRUE(DropNames().empty());
}

TEST_F(DropTest, ItemsAndEquipmentShowTheirPicturesAndCarryTheirCodes) {
  BuildDropField();
  // The code is padded to four digits in the picture path, while the object's name keeps it plain.
  drops->GenerateItem(MobItemDrop::kItem, 1, kKillAt, 0);
  EXPECT_EQ(LastDrop().name(), "1");
  EXPECT_EQ(Sprite(LastDrop()), "Images/Item/0001");
  drops->GenerateItem(MobItemDrop::kItem, 1014, kKillAt, 0);
  EXPECT_EQ(Sprite(LastDrop()), "Images/Item/1014");
  // Equipment pictures are sorted into folders by the sort of piece, so a weapon and a ring are
  // both tried.
  drops->GenerateItem(MobItemDrop::kEquipment, 5001, kKillAt, 0);
  EXPECT_EQ(LastDrop().name(), "5001");
  EXPECT_EQ(Sprite(LastDrop()), "Images/Equip/Weapon/5001");
  drops->GenerateItem(MobItemDrop::kEquipment, 5009, kKillAt, 0);
  EXPECT_EQ(Sprite(LastDrop()), "Images/Equip/Ring/5009");
  drops->GenerateItem(7, 1, kKillAt, 0);
  EXPECT_EQ(Sprite(LastDrop()), "");
}

TEST_F(DropTest, AnItemBecomesCollectableOneSecondAfterItAppearsAndACoinAtOnce) {
  BuildDropField();
  drops->GenerateItem(MobItemDrop::kItem, 1, {8.0f, 0.0f}, 0);
  GameObject& item = LastDrop();
  drops->GoldDrop({8.0f, 0.0f}, 30);
  GameObject& coin = LastDrop();
  EXPECT_EQ(item.tag(), "Untagged");
  EXPECT_EQ(coin.tag(), "Gold");
  // 0.9 and then 1.1 seconds after the drop: the two readings enclose the one second mark.
  Seconds(0.9f);
  EXPECT_EQ(item.tag(), "Untagged");
  Seconds(0.2f);
  EXPECT_EQ(item.tag(), "Item");
  EXPECT_EQ(coin.tag(), "Gold");
}

struct TossCase {
  const char* name;
  bool boss_mode;
  bool highest;
  Vec2 velocity;
};

class TossTest : public DropTest, public ::testing::WithParamInterface<TossCase> {};

TEST_P(TossTest, ADropIsTossedSidewaysAndUpWiderInABossFight) {
  const TossCase& c = GetParam();
  BuildDropField();
  // This is a static member that outlives the fixture's objects, so each case sets it itself,
  // before the toss reads it.
  GameManager::boss_mode = c.boss_mode;
  // Only the draws of floats are forced. Taking the low or the high end of the range gives the
  // leftmost or rightmost toss: -1 or 1 on the field, -5 or 5 in a boss fight. The upward speed is
  // the same at both ends.
  engine::Random::SetOverride({nullptr, [high = c.highest](float a, float b) { return high ? b : a; }});
  drops->GenerateItem(MobItemDrop::kItem, 1, {0.0f, 2.0f}, 0);
  engine::Random::ClearOverride();
  // No frame runs between the toss and this reading, so gravity has not yet changed the velocity.
  const auto* body = LastDrop().GetComponent<engine::Rigidbody2D>();
  // The drop's body has a mass of 1, so the impulse is its velocity.
  EXPECT_FLOAT_EQ(body->velocity().x, c.velocity.x);
  EXPECT_FLOAT_EQ(body->velocity().y, c.velocity.y);
}

INSTANTIATE_TEST_SUITE_P(Modes, TossTest,
                         ::testing::Values(TossCase{"FieldLeft", false, false, {-1.0f, 5.0f}},
                                           TossCase{"FieldRight", false, true, {1.0f, 5.0f}},
                                           TossCase{"BossLeft", true, false, {-5.0f, 7.0f}},
                                           TossCase{"BossRight", true, true, {5.0f, 7.0f}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DropTest, DropsLandOnTheFloorAndStayThere) {
  BuildDropField();
  drops->GoldDrop({7.0f, -2.0f}, 10);
  GameObject& coin = LastDrop();
  Seconds(3.0f);
  EXPECT_FALSE(coin.IsRemoved());
  // The position is the coin's middle, which rests 0.2 above the floor.
  EXPECT_NEAR(coin.position().y, field_layout::kFloorTop + 0.2f, 0.05f);
  EXPECT_EQ(coin.GetComponent<engine::BoxCollider2D>()->layer(), engine::PhysicsLayer::Drop);
}

TEST_F(DropTest, AKillOnTheFieldLeavesItsCoinAndRollsItsDropsThroughTheMobEvents) {
  BuildDropField();
  HuntLevelIndex(0);
  ForceRoll(0);
  // The coin event is raised before the item event, which is why the coin's name is the first one
  // in the list.
  MobHit::GoldDrop.Raise(kKillAt, 120);
  MobHit::ItemDrop.Raise(kKillAt, 1.0f);
  const std::vector<std::string> names = DropNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "120");
  EXPECT_EQ(DroppedCodes(true).count(5001), 1u);
  // Disabled, the spawner hears nothing.
  drops->SetEnabled(false);
  // The folder still holds the earlier drops, so the count is compared with itself and not with
  // zero.
  const std::size_t before = folder->ChildCount();
  MobHit::GoldDrop.Raise(kKillAt, 120);
  EXPECT_EQ(folder->ChildCount(), before);
}

}  // namespace
}  // namespace dotori::field_test
