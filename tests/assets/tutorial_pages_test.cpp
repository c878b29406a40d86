// Pieces of the tool that draws the tutorial's pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/actions.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scene/hud_button_art.h"
#include "scene/ui_factory.h"
#include "tutorial_pages/control_names.h"
#include "tutorial_pages/page_marks.h"
#include "tutorial_pages/shrink.h"

namespace dotori::pages {
namespace {

using engine::Action;
using engine::Color;

// Pixels are listed row by row, for the source as for the expected result, which must hold
// to_width * to_height entries.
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
  // Halves round up: two black and two white pixels average 127.5 and give 128. With three pixels
  // shrunk to two, each target covers one and a half: the left is (255 + 0.5 * 0) / 1.5 = 170, the
  // right the same share of red. The source's alpha neither weighs the colour nor survives; the
  // result is opaque.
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
    // Both size checks end the test before the loop indexes pixels that a smaller picture would
    // not have.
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
  // One pixel is handed over where 4 x 4 needs 16. The result still has the size asked for, and
  // alpha 0 tells it from a drawn picture, whose pixels come out at 255.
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
  // Whole lists are compared, so order counts as well: Attack must show X before B. An empty list
  // means the page shows no cap of that kind for the action.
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

// The HUD's small menu button shown large: the same face, picture and caption, three times the
// size, moved in from the canvas's edge rather than cut off by it.
TEST(PageMarksTest, ACloseUpCopiesTheButtonLargerAndKeepsItOnTheCanvas) {
  engine::Scene scene;
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::UiRect>();
  // CloseUp finds the button by its path of object names, so "ShopButton" under "Canvas" must
  // match the path given below.
  engine::GameObject& button = ui::Box(canvas, "ShopButton", {0.0f, 0.0f}, {0.0f, 0.0f}, {1780.0f, 8.0f}, {116.0f, 64.0f});
  ui::AddImage(button, "Images/Ui/button");
  // The 0.5 is the picture's share of the button's height, so it is 32 high on the button of 64
  // and 96 in the copy.
  AddPictureAndCaption(button, "Images/Hud/shop", "상점", 20, 0.5f);

  PageMarks marks(scene);
  // 1838 is the button's own middle, 1780 + 58. A copy of width 3 * 116 = 348 centred there would
  // reach 2012 on a canvas 1920 wide, so it has to move left until its right edge is at 1906 or
  // less. The 14 left over is room for the frame around it. The top stays at the 202 asked for.
  const engine::RectF copy = marks.CloseUp("Canvas/ShopButton", {1838.0f, 202.0f}, 3.0f);
  EXPECT_FLOAT_EQ(copy.w, 348.0f);
  EXPECT_FLOAT_EQ(copy.h, 192.0f);
  EXPECT_FLOAT_EQ(copy.y, 202.0f);
  EXPECT_LE(copy.x + copy.w, 1920.0f - 14.0f) << "the copy's frame runs off the canvas";

  // The copy is an object of its own under "TutorialMarks", and its children carry the same names
  // as the button's, which is how the picture and caption are found here.
  const engine::GameObject* face = scene.Find("Canvas/TutorialMarks/Mark0");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetComponent<engine::Image>()->sprite(), "Images/Ui/button");
  const engine::GameObject* picture = face->FindChild(kButtonPicture);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite(), "Images/Hud/shop");
  EXPECT_FLOAT_EQ(picture->GetComponent<engine::UiRect>()->CanvasRect().h, 96.0f);
  const engine::GameObject* caption = face->FindChild(kButtonCaption);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<engine::Label>()->text(), "상점");
  // The caption grows with the button: font size 20 times 3.
  EXPECT_EQ(caption->GetComponent<engine::Label>()->font_size, 60);

  // Nothing to copy: no copy, so the page that asked for it stops instead of pointing at nothing.
  EXPECT_FLOAT_EQ(marks.CloseUp("Canvas/NoSuchButton", {900.0f, 200.0f}, 3.0f).w, 0.0f);
}

}  // namespace
}  // namespace dotori::pages
