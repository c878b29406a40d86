// Pieces of the tool that draws the tutorial's pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/actions.h"
#include "tutorial_pages/control_names.h"
#include "tutorial_pages/shrink.h"

namespace dotori::pages {
namespace {

using engine::Action;
using engine::Color;

struct ShrinkCase {
  const char* what;
  int width;
  int height;
  std::vector<Color> pixels;
  int to_width;
  int to_height;
  std::vector<assetgen::Rgba> expected;
};

// Every source pixel counts by the share of the target pixel it covers, whole or split.
TEST(ShrinkTest, AveragesTheSourcePixelsEachTargetPixelCovers) {
  const Color black{0, 0, 0, 255};
  const Color white{255, 255, 255, 255};
  const Color red{255, 0, 0, 255};
  const std::vector<ShrinkCase> cases = {
      {"the same size is a copy", 2, 1, {red, white}, 2, 1, {{255, 0, 0, 255}, {255, 255, 255, 255}}},
      {"two by two into one", 2, 2, {black, white, white, black}, 1, 1, {{128, 128, 128, 255}}},
      {"three into two splits the middle", 3, 1, {white, black, red}, 2, 1, {{170, 170, 170, 255}, {170, 0, 0, 255}}},
      {"a column of four into two", 1, 4, {white, white, black, red}, 1, 2, {{255, 255, 255, 255}, {128, 0, 0, 255}}},
      {"seen through, drawn opaque", 1, 1, {Color{10, 20, 30, 0}}, 1, 1, {{10, 20, 30, 255}}},
  };
  for (const ShrinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    const assetgen::Image out = Shrink(c.pixels, c.width, c.height, c.to_width, c.to_height);
    ASSERT_EQ(out.Width(), c.to_width);
    ASSERT_EQ(out.Height(), c.to_height);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const assetgen::Rgba got = out.Pixels()[i];
      EXPECT_EQ(got.r, c.expected[i].r) << i;
      EXPECT_EQ(got.g, c.expected[i].g) << i;
      EXPECT_EQ(got.b, c.expected[i].b) << i;
      EXPECT_EQ(got.a, c.expected[i].a) << i;
    }
  }
}

TEST(ShrinkTest, PixelsThatDoNotMatchTheSizeGiveABlankPictureNotAReadPastTheEnd) {
  const assetgen::Image out = Shrink({Color{1, 2, 3, 255}}, 4, 4, 2, 2);
  ASSERT_EQ(out.Width(), 2);
  for (const assetgen::Rgba& pixel : out.Pixels()) EXPECT_EQ(pixel.a, 0);
}

struct CapsCase {
  Action action;
  std::vector<std::string> keys;
  std::vector<std::string> pad;
};

// The controls page shows what the game listens to by default.
TEST(ControlNamesTest, CapsFollowTheDefaultBindings) {
  const std::vector<CapsCase> cases = {
      {Action::MoveLeft, {"←"}, {}},
      {Action::MoveRight, {"→"}, {}},
      {Action::MoveDown, {"↓"}, {}},
      {Action::Jump, {"Space"}, {"A"}},
      {Action::Attack, {"A"}, {"X", "B"}},
      {Action::Skill1, {"1"}, {"LB"}},
      {Action::Skill2, {"2"}, {"RB"}},
      {Action::Skill3, {"3"}, {"Y"}},
      {Action::Potion, {"D"}, {}},
      {Action::Magnet, {"S"}, {}},
      {Action::Auto, {"Tab"}, {}},
      {Action::Back, {"Escape"}, {"Back", "Start"}},
  };
  for (const CapsCase& c : cases) {
    SCOPED_TRACE(std::string(engine::ActionName(c.action)));
    EXPECT_EQ(KeyCaps(c.action), c.keys);
    EXPECT_EQ(PadCaps(c.action), c.pad);
  }
}

}  // namespace
}  // namespace dotori::pages
