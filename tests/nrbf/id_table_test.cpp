#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/nrbf/id_table.h"

namespace engine::nrbf::detail {
namespace {

int ValueOf(std::int32_t id) { return id / 2 + 1; }

// Small ids are kept by position and the rest hashed; both must behave as one map.
TEST(IdTableTest, IdsByPositionAndHashedAreOneMap) {
  IdTable<int> table;
  table.KeepByPosition(10);
  for (std::int32_t id : {1, -1, 10, -10, 11, -11, 1000, std::numeric_limits<std::int32_t>::max(),
                          std::numeric_limits<std::int32_t>::min()}) {
    auto [slot, inserted] = table.Insert(id, ValueOf(id));
    EXPECT_TRUE(inserted) << id;
    EXPECT_EQ(*slot, ValueOf(id)) << id;
  }
  for (std::int32_t id : {1, -1, 10, -10, 11, -11, 1000}) {
    ASSERT_NE(table.Find(id), nullptr) << id;
    EXPECT_EQ(*table.Find(id), ValueOf(id)) << id;
    EXPECT_FALSE(table.Insert(id, 7).second) << id;
    EXPECT_EQ(*table.Find(id), ValueOf(id)) << id;
  }
  EXPECT_EQ(table.Find(0), nullptr);
  EXPECT_EQ(table.Find(2), nullptr);
  EXPECT_EQ(table.Find(-2), nullptr);
  EXPECT_EQ(table.Find(12), nullptr);
  EXPECT_EQ(table.Find(999), nullptr);

  table.Set(-1, 5);
  table.Set(1000, 6);
  table.Set(3, 8);
  EXPECT_EQ(*table.Find(-1), 5);
  EXPECT_EQ(*table.Find(1000), 6);
  EXPECT_EQ(*table.Find(3), 8);
  EXPECT_EQ(*table.Find(1), ValueOf(1));
}

// Many ids on both sides of the limit, so that the array and the hash table both grow.
TEST(IdTableTest, GrowingKeepsEveryId) {
  IdTable<std::uint32_t> table;
  table.KeepByPosition(5000);
  table.Reserve(100);
  for (std::int32_t i = 1; i <= 20000; ++i) {
    ASSERT_TRUE(table.Insert(i, static_cast<std::uint32_t>(i)).second);
    ASSERT_TRUE(table.Insert(-i, static_cast<std::uint32_t>(i) + 1).second);
  }
  for (std::int32_t i = 1; i <= 20000; ++i) {
    ASSERT_NE(table.Find(i), nullptr) << i;
    EXPECT_EQ(*table.Find(i), static_cast<std::uint32_t>(i));
    EXPECT_EQ(*table.Find(-i), static_cast<std::uint32_t>(i) + 1);
  }
  EXPECT_EQ(table.Find(20001), nullptr);
  EXPECT_EQ(table.Find(-20001), nullptr);
}

// Without a range kept by position every id is hashed.
TEST(IdTableTest, WithoutAPositionRangeEveryIdIsHashed) {
  IdTable<int> table;
  EXPECT_TRUE(table.Insert(1, 1).second);
  EXPECT_TRUE(table.Insert(-1, 2).second);
  EXPECT_FALSE(table.Insert(1, 3).second);
  EXPECT_EQ(*table.Find(1), 1);
  EXPECT_EQ(*table.Find(-1), 2);
  EXPECT_EQ(table.Find(2), nullptr);
}

}  // namespace
}  // namespace engine::nrbf::detail
