#include "platform/render/world_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/canvas_mapping.h"

namespace engine {
namespace {

struct Shape {
  int width;
  int height;
  float pixels_per_unit;
  float visible_half_width;
  float visible_half_height;
};

// The camera's ten units of height fill the canvas's height wherever the canvas lies, so a world
// point sits under the same canvas point at every window shape; the rest of the window shows more.
TEST(WorldView, TheCamerasHeightFillsTheCanvasAtEveryWindowShape) {
  const Shape shapes[] = {
      {1920, 1080, 108.0f, 1920.0f / 216.0f, 5.0f},
      {1280, 720, 72.0f, 1280.0f / 144.0f, 5.0f},
      {1280, 800, 72.0f, 1280.0f / 144.0f, 800.0f / 144.0f},    // 16:10: more sky and ground
      {1024, 768, 57.6f, 1024.0f / 115.2f, 768.0f / 115.2f},    // 4:3
      {2560, 1080, 108.0f, 2560.0f / 216.0f, 5.0f},             // 21:9: more to the sides
      {600, 1000, 33.75f, 600.0f / 67.5f, 1000.0f / 67.5f},     // a phone held upright
  };
  const Vec2 centre{3.0f, -0.5f};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    const WorldView view(centre, 5.0f, s.width, s.height);
    EXPECT_NEAR(view.PixelsPerUnit(), s.pixels_per_unit, 1e-3f);
    EXPECT_NEAR(view.VisibleHalfWidth(), s.visible_half_width, 1e-3f);
    EXPECT_NEAR(view.VisibleHalfHeight(), s.visible_half_height, 1e-3f);
    EXPECT_FLOAT_EQ(view.HalfHeight(), 5.0f);

    const CanvasMapping canvas(s.width, s.height);
    const auto canvas_point = [&](Vec2 world) { return canvas.ToCanvas(view.ToOutput(world)); };
    const Vec2 top = canvas_point(centre + Vec2{0.0f, 5.0f});
    const Vec2 bottom = canvas_point(centre + Vec2{0.0f, -5.0f});
    const Vec2 middle = canvas_point(centre);
    const Vec2 one_right = canvas_point(centre + Vec2{1.0f, 0.0f});
    EXPECT_NEAR(top.y, 0.0f, 0.01f);
    EXPECT_NEAR(bottom.y, CanvasMapping::kCanvasHeight, 0.01f);
    EXPECT_NEAR(middle.x, CanvasMapping::kCanvasWidth * 0.5f, 0.01f);
    EXPECT_NEAR(middle.y, CanvasMapping::kCanvasHeight * 0.5f, 0.01f);
    EXPECT_NEAR(one_right.x - middle.x, CanvasMapping::kCanvasHeight / 10.0f, 0.01f);

    const Vec2 back = view.ToWorld(view.ToOutput({-2.5f, 4.0f}));
    EXPECT_NEAR(back.x, -2.5f, 1e-4f);
    EXPECT_NEAR(back.y, 4.0f, 1e-4f);
  }
}

TEST(WorldView, AnEmptyOutputShowsNothingAndNeverDividesByZero) {
  const WorldView view({1.0f, 2.0f}, 5.0f, 0, 0);
  EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 0.0f);
  EXPECT_FLOAT_EQ(view.VisibleHalfWidth(), 0.0f);
  EXPECT_FLOAT_EQ(view.ToWorld({10.0f, 10.0f}).x, 1.0f);
  EXPECT_FALSE(view.Visible({0.0f, 0.0f, 10.0f, 10.0f}));
}

}  // namespace
}  // namespace engine
