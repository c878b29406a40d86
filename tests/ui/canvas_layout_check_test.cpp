// The layout check the scene tests use: it must see every misplaced part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/canvas_layout.h"

namespace {

using test_support::CanvasPart;
using test_support::OnTheCanvasWithoutOverlap;

// The parts share the edge x = 960 and the right one ends at 960 + 960 = 1920, exactly the canvas
// width.
TEST(CanvasLayoutCheck, TouchingPartsAtTheCanvasEdgesPass) {
  EXPECT_TRUE(OnTheCanvasWithoutOverlap({{"left", {0, 0, 960, 1080}}, {"right", {960, 0, 960, 1080}}}));
}

TEST(CanvasLayoutCheck, NamesEachPartOffTheCanvasAndEachOverlappingPair) {
  struct Case {
    std::vector<CanvasPart> parts;
    std::string named;
  };
  // The second and third cases pass the edge by one unit: 1911 + 10 = 1921 and 1071 + 10 = 1081.
  // The fourth overlaps by one unit, the fifth is full containment. A part is compared with those
  // before it, so b is named first.
  const Case cases[] = {
      {{{"a", {-1, 0, 10, 10}}}, "a reaches off the canvas"},
      {{{"a", {1911, 0, 10, 10}}}, "a reaches off the canvas"},
      {{{"a", {0, 1071, 10, 10}}}, "a reaches off the canvas"},
      {{{"a", {0, 0, 10, 10}}, {"b", {9, 9, 10, 10}}}, "b overlaps a"},
      {{{"a", {0, 0, 100, 100}}, {"b", {10, 10, 10, 10}}}, "b overlaps a"},
  };
  for (const Case& c : cases) {
    const ::testing::AssertionResult result = OnTheCanvasWithoutOverlap(c.parts);
    EXPECT_FALSE(result) << c.named;
    EXPECT_NE(std::string(result.message()).find(c.named), std::string::npos) << result.message();
  }
}

}  // namespace
