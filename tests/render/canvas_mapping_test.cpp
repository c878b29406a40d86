/*
 * Checks how a 1920x1080 canvas is fitted into an output of another size: one scale for both axes,
 * the smaller of the two ratios, and a centred viewport with bars over the rest. Each test builds
 * a mapping from an output width and height and compares its conversions with numbers worked out
 * by hand.
 */
#include "platform/render/canvas_mapping.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Fit {
  int width;
  int height;
  float scale;
  RectF viewport;
};

TEST(CanvasMapping, FitsTheReferenceCanvasUniformlyWithBars) {
  const Fit cases[] = {
      {1280, 720, 2.0f / 3.0f, {0.0f, 0.0f, 1280.0f, 720.0f}},
      {1920, 1080, 1.0f, {0.0f, 0.0f, 1920.0f, 1080.0f}},
      {800, 600, 800.0f / 1920.0f, {0.0f, 75.0f, 800.0f, 450.0f}},    // bars above and below
      {2560, 1080, 1.0f, {320.0f, 0.0f, 1920.0f, 1080.0f}},            // bars left and right
  };
  for (const Fit& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const CanvasMapping m(c.width, c.height);
    EXPECT_FLOAT_EQ(m.Scale(), c.scale);
    const RectF v = m.Viewport();
    EXPECT_NEAR(v.x, c.viewport.x, 1e-3);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-3);
    EXPECT_NEAR(v.w, c.viewport.w, 1e-3);
    EXPECT_NEAR(v.h, c.viewport.h, 1e-3);

    // The canvas corners and centre land on the viewport's corners and centre, both ways.
    const Vec2 canvas_points[] = {{0.0f, 0.0f}, {1920.0f, 1080.0f}, {960.0f, 540.0f}};
    const Vec2 output_points[] = {{v.x, v.y}, {v.x + v.w, v.y + v.h}, {v.x + v.w / 2, v.y + v.h / 2}};
    for (int i = 0; i < 3; ++i) {
      const Vec2 out = m.ToOutput(canvas_points[i]);
      EXPECT_NEAR(out.x, output_points[i].x, 1e-3);
      EXPECT_NEAR(out.y, output_points[i].y, 1e-3);
      const Vec2 back = m.ToCanvas(output_points[i]);
      // The way back divides by the scale, so at 800x600 an output error grows 2.4 times; the
      // tolerance is wider here.
      EXPECT_NEAR(back.x, canvas_points[i].x, 1e-2);
      EXPECT_NEAR(back.y, canvas_points[i].y, 1e-2);
    }
  }
}

TEST(CanvasMapping, MapsRectanglesAndTellsBarsFromTheCanvas) {
  const CanvasMapping m(800, 600);
  // The scale is 800 / 1920 = 5/12 and the top bar is 75 high, so y = 75 + 540 * 5/12 = 300. Width
  // and height take the scale but not the offset.
  const RectF button = m.ToOutput(RectF{960.0f, 540.0f, 192.0f, 108.0f});
  EXPECT_NEAR(button.x, 400.0f, 1e-3);
  EXPECT_NEAR(button.y, 300.0f, 1e-3);
  EXPECT_NEAR(button.w, 80.0f, 1e-3);
  EXPECT_NEAR(button.h, 45.0f, 1e-3);

  EXPECT_TRUE(m.OnCanvas({400.0f, 300.0f}));
  EXPECT_FALSE(m.OnCanvas({400.0f, 10.0f}));   // the top bar
  EXPECT_FALSE(m.OnCanvas({400.0f, 590.0f}));  // the bottom bar
  // A point in a bar still converts, to (10 - 75) / (5/12) = -156, outside the canvas.
  EXPECT_LT(m.ToCanvas({400.0f, 10.0f}).y, 0.0f);

  const CanvasMapping wide(2560, 1080);
  // The left bar is (2560 - 1920) / 2 = 320 wide.
  EXPECT_FALSE(wide.OnCanvas({100.0f, 500.0f}));
  EXPECT_TRUE(wide.OnCanvas({330.0f, 500.0f}));
}

TEST(CanvasMapping, AnEmptyOutputMapsNothingAndNeverDividesByZero) {
  const CanvasMapping m(0, 0);
  EXPECT_EQ(m.Scale(), 0.0f);
  const Vec2 c = m.ToCanvas({10.0f, 10.0f});
  EXPECT_EQ(c.x, 0.0f);
  EXPECT_EQ(c.y, 0.0f);
  EXPECT_FALSE(m.OnCanvas({0.0f, 0.0f}));
}

}  // namespace
}  // namespace engine
