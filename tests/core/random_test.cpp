/*
 * Checks the random source: integer ranges leave out their upper end, real ranges may include it,
 * and equal seeds repeat a sequence. The generator state and the override are shared statics, so
 * tests seed first and clear any override they set.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace engine {
namespace {

TEST(RandomTest, IntegerRangesAreHalfOpenAndEmptyRangeGivesItsStart) {
  Random::Seed(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(7, 7), 7);
  // A reversed range counts as empty and gives its first argument.
  EXPECT_EQ(Random::Range(7, 3), 7);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int. The width
  // of this range does not fit one either.
  int wide = Random::Range(-2147483647 - 1, 2147483647);
  EXPECT_LT(wide, 2147483647);
}

TEST(RandomTest, RealRangesAreClosed) {
  Random::Seed(1);
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(0.8f, 1.2f);
    ASSERT_GE(v, 0.8f);
    ASSERT_LE(v, 1.2f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::Seed(99);
  int a[5];
  for (int& v : a) v = Random::Range(0, 1000000);
  Random::Seed(99);
  for (int v : a) EXPECT_EQ(Random::Range(0, 1000000), v);
}

TEST(RandomTest, OverrideForcesOutcomes) {
  Random::SetOverride({[](int a, int) { return a; }, [](float, float b) { return b; }});
  EXPECT_EQ(Random::Range(3, 10), 3);
  EXPECT_EQ(Random::Range(0.0f, 0.5f), 0.5f);
  Random::ClearOverride();
}

}  // namespace
}  // namespace engine
