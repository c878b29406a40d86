// A stretchable window frame drawn for real: the software renderer at 2/3 of the UI canvas, where
// the nine pieces' edges fall between output pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/canvas_mapping.h"
#include "platform/render/sprite_registry.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/ui/ui_painter.h"
#include "test_assets.h"

namespace engine {
namespace {

using render_test::kBlue;
using render_test::kRed;
using render_test::kWhite;

constexpr Color kBlack{0, 0, 0, 255};
constexpr int kPicture = 64;
constexpr int kBorder = 20;

struct SlicedCase {
  RectF canvas_rect;
};

void PrintTo(const SlicedCase& c, std::ostream* os) {
  *os << "canvas box " << c.canvas_rect.x << ',' << c.canvas_rect.y << ' ' << c.canvas_rect.w << 'x'
      << c.canvas_rect.h;
}

class SdlSlicedDrawingTest : public ::testing::TestWithParam<SlicedCase> {
 protected:
  void SetUp() override {
    // A red frame kBorder pixels wide around a blue middle.
    std::vector<Color> pixels;
    for (int y = 0; y < kPicture; ++y) {
      for (int x = 0; x < kPicture; ++x) {
        // Pixels 20 to 43 along both axes are blue and the rest red, which leaves a 24 by 24
        // middle.
        const bool frame = x < kBorder || y < kBorder || x >= kPicture - kBorder || y >= kPicture - kBorder;
        pixels.push_back(frame ? kRed : kBlue);
      }
    }
    assets.Picture("UI/frame", kPicture, kPicture, pixels);
    // The four slice widths are written out and must stay equal to kBorder, or the cuts would no
    // longer follow the edge between red and blue.
    assets.Text("UI/frame.json", R"({"slice": [20, 20, 20, 20]})");
    std::string error;
    auto fonts = SdlFonts::Open(FontPaths{}, error);
    ASSERT_NE(fonts, nullptr) << error;
    device = SdlRenderDevice::CreateOffscreen(1280, 720, assets.path(), std::move(fonts), error);
    ASSERT_NE(device, nullptr) << error;
    sprites = std::make_unique<SpriteRegistry>(*device, assets.path());
  }

  // Draws the frame over black and answers the output pixels of its rounded box plus a margin.
  std::vector<Color> Draw(const RectF& canvas_rect, const RectI& area) {
    const CanvasMapping mapping(device->OutputWidth(), device->OutputHeight());
    device->BeginFrame(kBlack);
    {
      UiPainter painter(*device, mapping, [this](std::string_view path) { return sprites->Get(path); });
      painter.DrawSliced(sprites->Get("UI/frame"), canvas_rect, kWhite);
    }
    // Taken before EndFrame, since SDL leaves the back buffer's contents undefined once a frame is
    // presented.
    std::vector<Color> out = device->ReadPixels(area);
    device->EndFrame();
    return out;
  }

  // Destruction runs backwards through these members, so the registry goes before the device it
  // was built on and the asset folder is deleted last.
  render_test::TempAssets assets;
  std::unique_ptr<SdlRenderDevice> device;
  std::unique_ptr<SpriteRegistry> sprites;
};

int Round(float v) { return static_cast<int>(std::lround(v)); }

TEST_P(SdlSlicedDrawingTest, PiecesMeetWithoutSeamsAndTheBordersKeepTheirWidth) {
  const RectF canvas_rect = GetParam().canvas_rect;
  const RectF out = CanvasMapping(1280, 720).ToOutput(canvas_rect);
  // Each edge is rounded from its own position, not from a rounded size: a box at 100 with width
  // 1270 spans 66.67 to 913.33, so it covers columns 67 to 912, 846 in all, where rounding the
  // width would give 847.
  const int x0 = Round(out.x);
  const int y0 = Round(out.y);
  const int x1 = Round(out.x + out.w);
  const int y1 = Round(out.y + out.h);
  // Two pixels of margin on each side catch spilling; the case nearest the corner starts at pixel
  // 3, so its area begins at 1.
  const RectI area{x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4};
  const std::vector<Color> pixels = Draw(canvas_rect, area);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(area.w * area.h));
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>((y - area.y) * area.w + (x - area.x))]; };

  // The whole rounded box is covered (a gap between pieces shows black) and nothing spills over.
  int gaps = 0;
  int spilled = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      if (inside && at(x, y) == kBlack) ++gaps;
      if (!inside && !(at(x, y) == kBlack)) ++spilled;
    }
  }
  EXPECT_EQ(gaps, 0);
  EXPECT_EQ(spilled, 0);

  // Across the middle: 20 canvas units of frame (13.3 output pixels) on each side, blue between.
  auto run = [](auto colour_at, int from, int step, Color colour) {
    // The count has no bound of its own: a pixel of another colour must lie inside the area read,
    // such as the black margin.
    int n = 0;
    while (colour_at(from + n * step) == colour) ++n;
    return n;
  };
  const int mid_x = (x0 + x1) / 2;
  const int mid_y = (y0 + y1) / 2;
  const auto row = [&](int x) { return at(x, mid_y); };
  const auto column = [&](int y) { return at(mid_x, y); };
  for (const int width : {run(row, x0, 1, kRed), run(row, x1 - 1, -1, kRed), run(column, y0, 1, kRed),
                          run(column, y1 - 1, -1, kRed)}) {
    // Two edges 13.33 pixels apart round to positions 13 or 14 apart, depending on where the first
    // one falls.
    EXPECT_GE(width, 13);
    EXPECT_LE(width, 14);
  }
  const int left = run(row, x0, 1, kRed);
  const int right = run(row, x1 - 1, -1, kRed);
  // Blue must fill exactly what the red runs leave, so a blended or black pixel at either joint
  // fails; 846 columns with 13 red on each side need 820.
  EXPECT_EQ(run(row, x0 + left, 1, kBlue), x1 - x0 - left - right);
}

// The scaled left edges land on different fractions, such as 66.67, 67.13 and 22.13; the last box
// is only about 65 by 41 output pixels.
INSTANTIATE_TEST_SUITE_P(FractionalPlaces, SdlSlicedDrawingTest,
                         ::testing::Values(SlicedCase{{100.0f, 50.0f, 1270.0f, 820.0f}},
                                           SlicedCase{{100.7f, 50.3f, 1270.0f, 820.0f}},
                                           SlicedCase{{325.0f, 130.0f, 1270.0f, 820.0f}},
                                           SlicedCase{{33.2f, 17.9f, 601.5f, 333.3f}},
                                           SlicedCase{{4.0f, 4.0f, 97.0f, 61.0f}}));

}  // namespace
}  // namespace engine
