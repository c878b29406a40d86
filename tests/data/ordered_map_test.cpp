/*
 * Exercises OrderedMap as a container that combines lookup by key with enumeration in insertion
 * order. Most tests change a map and then check both views, since a removal or a clear has to keep
 * the entries and the lookup in step. The last two tests cover misuse, where adding an existing
 * key or reading a missing one ends the process.
 */
#include "data/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dotori {
namespace {

// Collects the keys by iterating, which gives a check on the enumeration that does not go through
// Keys().
std::vector<int> KeysInOrder(const OrderedMap<int, std::string>& map) {
  std::vector<int> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMap, EnumeratesInInsertionOrderNotKeyOrder) {
  OrderedMap<int, std::string> map;
  map.Add(5001, "a");
  map.Add(5004, "b");
  map.Add(5003, "c");
  map.Add(5002, "d");
  EXPECT_EQ(KeysInOrder(map), (std::vector<int>{5001, 5004, 5003, 5002}));
  EXPECT_EQ(map.Keys(), (std::vector<int>{5001, 5004, 5003, 5002}));
  EXPECT_EQ(map.at(5003), "c");
}

TEST(OrderedMap, SetReplacesInPlaceOrAppends) {
  OrderedMap<int, std::string> map;
  map.Set(1, "one");
  map.Set(2, "two");
  map.Set(1, "uno");
  map.Set(3, "three");
  EXPECT_EQ(KeysInOrder(map), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(map.at(1), "uno");
  EXPECT_EQ(map.size(), 3u);
}

TEST(OrderedMap, RemoveKeepsTheOthersInOrderAndANewKeyGoesLast) {
  OrderedMap<int, std::string> map{{1, "a"}, {2, "b"}, {3, "c"}};
  EXPECT_TRUE(map.Remove(2));
  EXPECT_FALSE(map.Remove(2));
  // A removed key loses its old place: 1, 2, 3 becomes 1, 3 and then 1, 3, 2.
  map.Add(2, "b again");
  EXPECT_EQ(KeysInOrder(map), (std::vector<int>{1, 3, 2}));
  EXPECT_FALSE(map.ContainsKey(4));
  EXPECT_EQ(map.Find(4), nullptr);
}

TEST(OrderedMap, EveryKeyStillFindsItsOwnValueAfterRemovalsAndClear) {
  OrderedMap<int, std::string> map;
  for (int k = 0; k < 100; ++k) map.Add(k, std::to_string(k));
  // These keys cover the front, the middle and the back, and then 1, which has become the front
  // once 0 is gone.
  for (int k : {0, 50, 99, 1}) map.Remove(k);
  map.Set(51, "fifty-one");
  map.Set(100, "new");
  for (int k = 2; k < 100; ++k) {
    if (k == 50 || k == 99) continue;
    ASSERT_NE(map.Find(k), nullptr) << k;
    EXPECT_EQ(*map.Find(k), k == 51 ? "fifty-one" : std::to_string(k)) << k;
  }
  EXPECT_EQ(map.Keys().back(), 100);
  // 100 keys less 4 removed leaves 96. Setting 51 replaces a value and setting 100 appends one,
  // which makes 97.
  EXPECT_EQ(map.size(), 97u);
  OrderedMap<int, std::string> moved = std::move(map);
  EXPECT_EQ(moved.at(98), "98");
  moved.clear();
  EXPECT_FALSE(moved.ContainsKey(98));
  // If clear() left the lookup behind, this Add would count as a duplicate and stop the program.
  moved.Add(98, "again");
  EXPECT_EQ(moved.at(98), "again");
}

TEST(OrderedMap, ReferencesSurviveOtherEntriesComingAndGoing) {
  OrderedMap<int, std::string> map;
  std::string& first = map.Add(1, "kept");
  // The 198 further entries make the map grow well past its first size. Values must not move when
  // that happens, because callers may hold the reference that Add returned.
  for (int k = 2; k < 200; ++k) map.Add(k, "filler");
  map.Remove(2);
  EXPECT_EQ(first, "kept");
  EXPECT_EQ(&first, &map.at(1));
}

TEST(OrderedMap, CopiesAreIndependent) {
  OrderedMap<int, std::string> map{{1, "a"}, {2, "b"}};
  OrderedMap<int, std::string> copy = map;
  copy.at(1) = "changed";
  copy.Remove(2);
  EXPECT_EQ(map.at(1), "a");
  EXPECT_EQ(map.size(), 2u);
  EXPECT_NE(map, copy);
  copy = map;
  EXPECT_EQ(map, copy);
}

TEST(OrderedMapDeathTest, AddingAKeyTwiceStopsNamingTheKey) {
  OrderedMap<int, std::string> map;
  map.Add(5046, "first");
  // The statement runs in a child process, so its end does not take the test run with it. The
  // pattern is matched against what the child writes to stderr, so the key must appear there.
  EXPECT_DEATH(map.Add(5046, "second"), "key added twice: 5046");
}

TEST(OrderedMapDeathTest, LookingUpAMissingKeyStopsNamingTheKey) {
  const OrderedMap<int, std::string> map{{1, "a"}};
  EXPECT_DEATH(static_cast<void>(map.at(4999)), "no entry for key: 4999");
}

}  // namespace
}  // namespace dotori
