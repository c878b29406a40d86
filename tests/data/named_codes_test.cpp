// Lookups by code are not guarded, so every code the game names anywhere must be in its catalog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry_scene.h"

namespace dotori {
namespace {

// Each test gets a freshly built registry. The member order matters: r is bound through
// world.registry, so world has to be declared, and thus constructed, before it.
class NamedCodes : public ::testing::Test {
 protected:
  testing::RegistryScene world;
  const DataManager& r = *world.registry;

  // Codes of 5000 and above are equipment, the others items.
  void ExpectInCatalog(const std::vector<std::int32_t>& codes, const char* where) const {
    // The expectations do not stop the loop, so one run reports each missing code together with
    // the place that names it. ContainsKey is used because it answers for an absent code instead
    // of relying on an unguarded lookup.
    for (std::int32_t code : codes) {
      if (code > 4999) {
        EXPECT_TRUE(r.equip_dict.ContainsKey(code)) << where << ": equipment " << code;
      } else {
        EXPECT_TRUE(r.item_dict.ContainsKey(code)) << where << ": item " << code;
      }
    }
  }
};

TEST_F(NamedCodes, FirstLaunchKit) { ExpectInCatalog({5001, 4, 5, 1}, "first-launch kit"); }

TEST_F(NamedCodes, ShopPages) {
  ExpectInCatalog({1, 2, 3}, "shop potions");
  ExpectInCatalog({1001, 1002, 1004, 1005, 1007, 1008, 1010, 1011, 1014, 1015, 1016, 1017, 2001, 2002, 2003, 2005},
                  "shop enchant items");
}

TEST_F(NamedCodes, RandomBoxRewards) {
  // Code 5046 stands in the list twice, so the 25 entries name 24 different codes. Removing the
  // repeat as a duplicate would break the count below.
  const std::vector<std::int32_t> rewards = {4,    5,    1003, 1006, 1009, 1010, 1011, 1012, 1013,
                                             1014, 1015, 1016, 1017, 2004, 2005, 5046, 5004, 5045,
                                             5026, 5029, 5016, 5058, 5059, 5046, 5056};
  ASSERT_EQ(rewards.size(), 25u);
  ExpectInCatalog(rewards, "random box");
}

TEST_F(NamedCodes, PotionsBuffsBoxesKeysBooksAndTalisman) {
  ExpectInCatalog({1, 2, 3}, "healing potions");
  ExpectInCatalog({4, 5}, "buff potions");
  ExpectInCatalog({3001, 3002, 3003}, "gift box, random box, golden key");
  ExpectInCatalog({2001, 2002, 2003, 2004, 2005}, "potential books");
  ExpectInCatalog({3004}, "talisman");
  ExpectInCatalog({5001, 5002, 5003}, "basic pieces");
  // The item's type number is the key into the name table, so this covers both steps. Item 1
  // resolves to type 4 and item 4 to type 5: the buff potion is not filed under the potion type,
  // and code that selects potions by type alone will not find it.
  EXPECT_EQ(r.item_type_dict.at(r.item_dict.at(1).type), "포션");
  EXPECT_EQ(r.item_type_dict.at(r.item_dict.at(4).type), "기타");
}

// One expected drop, with chance held against boss_drop_rate and from_mode against boss_grade. The
// row for 5018, for example, asks for a rate of 1 and a grade of 3.
struct BossDrop {
  std::int32_t code;
  const char* name;
  std::int32_t chance;
  std::int32_t from_mode;
};

// The boss reward table agrees with the catalogs entry by entry, and nothing else drops.
TEST_F(NamedCodes, BossDropTableMatchesTheCatalogs) {
  const std::vector<BossDrop> table = {
      {3, "파란 포션", 100, 0},           {4, "드롭율 포션", 1, 0},
      {5, "경험치 포션", 1, 0},           {1002, "무기 주문서 70%", 70, 0},
      {1003, "무기 주문서 30%", 60, 0},   {1005, "뚝배기 주문서 70%", 70, 0},
      {1006, "뚝배기 주문서 30%", 60, 0}, {1008, "방패 주문서 70%", 70, 0},
      {1009, "방패 주문서 30%", 60, 0},   {1010, "리턴 주문서", 50, 1},
      {1011, "수상한 주문서", 80, 0},     {1012, "몹시 수상한 주문서", 40, 2},
      {1013, "고급 공격력 스크롤", 15, 2}, {1014, "싸구려 공격력 스크롤", 40, 1},
      {2001, "싸구려 책", 100, 0},        {2002, "평범한 책", 70, 0},
      {2003, "괜찮은 책", 70, 2},         {2004, "겁나좋은 책", 40, 3},
      {2005, "특별한 책", 50, 2},         {3003, "황금 열쇠", 35, 0},
      {3004, "부적", 5, 0},               {5009, "브론즈 링", 10, 0},
      {5010, "다크메탈 링", 10, 0},       {5011, "실버 링", 10, 0},
      {5012, "골드 링", 8, 1},            {5013, "엔젤 링", 8, 1},
      {5014, "크로스 링", 6, 2},          {5015, "플레티넘 링", 4, 2},
      {5016, "다이아 링", 6, 2},          {5017, "플레어 링", 4, 3},
      {5018, "엔티크 링", 1, 3},          {5029, "수달 모자", 2, 0},
      {5030, "흑우 모자", 2, 0},          {5031, "용 모자", 2, 1},
      {5032, "황금 뚝배기", 2, 3},        {5047, "왕푸", 15, 2},
      {5048, "사파이어 대거", 12, 2},     {5049, "1.5L 콜라", 7, 2},
      {5050, "부채", 3, 2},               {5051, "황금 왕푸", 2, 3},
      {5052, "황금 방패", 2, 3},          {5054, "깡통 헬멧", 15, 4},
      {5055, "바이킹 투구", 15, 4},       {5056, "기사 헬멧", 10, 4},
      {5057, "라스트 헬멧", 7, 4},        {5059, "양철 방패", 15, 4},
      {5060, "기사 방패", 10, 4},         {5061, "양철 소드", 15, 4},
      {5062, "바이킹 소드", 15, 4},       {5063, "그레이트 로엔", 10, 4},
      {5064, "라 투엔더", 7, 4},
  };
  // A rate other than 0 is what makes an entry a dropper. The table has 51 different codes, all
  // with a non-zero chance, so if 51 droppers are counted and each row matches, the two sets are
  // the same. A new drop in a catalog fails here until it gets a row.
  std::size_t droppers = 0;
  for (const auto& [code, e] : r.equip_dict) droppers += e.boss_drop_rate != 0 ? 1 : 0;
  for (const auto& [code, item] : r.item_dict) droppers += item.boss_drop_rate != 0 ? 1 : 0;
  EXPECT_EQ(droppers, table.size());

  for (const BossDrop& row : table) {
    if (row.code > 4999) {
      // The assertion ends the test with the code in its message before at() is called on a key
      // that is not there. The other checks are expectations, so a wrong name or rate does not
      // hide problems in later rows.
      ASSERT_TRUE(r.equip_dict.ContainsKey(row.code)) << row.code;
      const EquipData& e = r.equip_dict.at(row.code);
      EXPECT_EQ(e.name, row.name);
      EXPECT_EQ(e.boss_drop_rate, row.chance) << row.code;
      EXPECT_EQ(e.boss_grade, row.from_mode) << row.code;
    } else {
      ASSERT_TRUE(r.item_dict.ContainsKey(row.code)) << row.code;
      const ItemData& item = r.item_dict.at(row.code);
      EXPECT_EQ(item.name, row.name);
      EXPECT_EQ(item.boss_drop_rate, row.chance) << row.code;
      EXPECT_EQ(item.boss_grade, row.from_mode) << row.code;
    }
  }
}

}  // namespace
}  // namespace dotori
