/*
 * Checks the shapes used to draw partly filled boxes: a radial sweep, returned as a fan of points
 * and then split into triangles, and straight cuts from the left or the bottom. Radial tests
 * compare the exact points, and several also compare the triangles' total area with the filled
 * share of the box.
 */
#include "platform/ui/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

void ExpectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "point " << i;
  }
}

// Takes each three corners as one triangle. Absolute values make the winding irrelevant, but
// overlapping triangles would count twice and push the sum too high.
float TrianglesArea(const std::vector<Vec2>& corners) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    const Vec2 a = corners[i];
    const Vec2 b = corners[i + 1];
    const Vec2 c = corners[i + 2];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// A 100 x 100 box at (10, 20): centre (60, 70), top middle (60, 20).
constexpr RectF kBox{10.0f, 20.0f, 100.0f, 100.0f};

TEST(RadialFill, NothingAtZero) {
  EXPECT_TRUE(RadialFillFan(kBox, 0.0f).empty());
  EXPECT_TRUE(FanTriangles(RadialFillFan(kBox, 0.0f)).empty());
  EXPECT_TRUE(RadialFillFan(kBox, -1.0f).empty());
}

// The fan starts with the centre, then the top middle, and runs clockwise with y pointing down. A
// quarter is 50 x 50 = 2500.
TEST(RadialFill, QuarterSweepsTheTopRight) {
  const auto fan = RadialFillFan(kBox, 0.25f);
  ExpectPoints(fan, {{60, 70}, {60, 20}, {110, 20}, {110, 70}});
  EXPECT_NEAR(TrianglesArea(FanTriangles(fan)), 2500.0f, 0.5f);
}

TEST(RadialFill, HalfSweepsTheRightHalf) {
  const auto fan = RadialFillFan(kBox, 0.5f);
  ExpectPoints(fan, {{60, 70}, {60, 20}, {110, 20}, {110, 120}, {60, 120}});
  EXPECT_NEAR(TrianglesArea(FanTriangles(fan)), 5000.0f, 0.5f);
}

TEST(RadialFill, FullCoversTheBox) {
  const auto fan = RadialFillFan(kBox, 1.0f);
  // The top middle comes again at the end to close the sweep.
  ExpectPoints(fan, {{60, 70}, {60, 20}, {110, 20}, {110, 120}, {10, 120}, {10, 20}, {60, 20}});
  EXPECT_NEAR(TrianglesArea(FanTriangles(fan)), 10000.0f, 0.5f);
  ExpectPoints(RadialFillFan(kBox, 7.0f), fan);
}

// The sweep ends exactly on the corner, which must appear once, not twice.
TEST(RadialFill, AnEighthEndsOnTheCorner) {
  ExpectPoints(RadialFillFan(kBox, 0.125f), {{60, 70}, {60, 20}, {110, 20}});
}

TEST(RadialFill, ThreeQuartersEndsAtTheLeftMiddle) {
  const auto fan = RadialFillFan(kBox, 0.75f);
  ExpectPoints(fan, {{60, 70}, {60, 20}, {110, 20}, {110, 120}, {10, 120}, {10, 70}});
  EXPECT_NEAR(TrianglesArea(FanTriangles(fan)), 7500.0f, 0.5f);
}

TEST(RadialFill, AWideBoxIsSweptAsAStretchedSquare) {
  const auto fan = RadialFillFan(RectF{0, 0, 200, 100}, 0.25f);
  ExpectPoints(fan, {{100, 50}, {100, 0}, {200, 0}, {200, 50}});
}

TEST(LinearFill, CutsFromTheLeftOrTheBottom) {
  const RectF h = HorizontalFillRect(kBox, 0.3f);
  EXPECT_FLOAT_EQ(h.x, 10.0f);
  EXPECT_FLOAT_EQ(h.w, 30.0f);
  EXPECT_FLOAT_EQ(h.h, 100.0f);
  const RectF v = VerticalFillRect(kBox, 0.3f);
  // The bottom edge stays at 120, so a height of 30 starts at y = 90.
  EXPECT_FLOAT_EQ(v.y, 90.0f);
  EXPECT_FLOAT_EQ(v.h, 30.0f);
  EXPECT_FLOAT_EQ(HorizontalFillRect(kBox, 2.0f).w, 100.0f);
  EXPECT_FLOAT_EQ(HorizontalFillRect(kBox, -0.5f).w, 0.0f);
}

}  // namespace
}  // namespace engine
