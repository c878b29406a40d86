/*
 * Draws small sprites from source text and reads the written PNG files back to check single
 * pixels, along with the anchors and pivot kept beside each picture. The fixture gives each test
 * its own folder and output, so a test first renders and then asks for pictures by resource name.
 * Shapes are chosen so that their edges fall on pixel borders or their coverage is easy to work
 * out by hand. The final table covers faults and their line numbers.
 */
#include "assetgen/vector_art.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace assetgen {
namespace {


class VectorArt : public ::testing::Test {
 protected:
  // Renders the source; returns the error text or "".
  std::string Render(const std::string& text) {
    // Just SourceError becomes text; another exception escapes and fails the test by itself.
    const auto source = folder_.Write("art.vec", text);
    SourceReader reader;
    try {
      GenerateVectorArt(source, reader, output_);
    } catch (const SourceError& error) {
      return error.what();
    }
    return "";
  }
  Image Picture(const std::string& resource) { return LoadPng(output_.PathOf(resource, ".png")); }

  // Counts every pixel that is not fully transparent, so a half-transparent one counts as well.
  static int Opaque(const Image& image) {
    int count = 0;
    for (const Rgba& pixel : image.Pixels()) count += pixel.a != 0 ? 1 : 0;
    return count;
  }

  // Must be declared before output_, whose initializer uses its path: members are built in
  // declaration order.
  TempFolder folder_;
  Output output_{folder_.path() / "out"};
};

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

TEST_F(VectorArt, RectangleCoversExactlyThePixelsWhoseCentresLieInside) {
  ASSERT_EQ(Render("sprite T/r size=8\n  rect 2 1 3 4 fill=#f00\nend\n"), "");
  const Image image = Picture("T/r");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // x 2 with width 3 covers centres 2.5, 3.5 and 4.5, so column 5 stays clear; rows 1 to 4
      // likewise.
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 5;
      EXPECT_EQ(image.At(x, y), inside ? kRed : Rgba{}) << x << "," << y;
    }
  }
}

TEST_F(VectorArt, ViewScalesDrawingsAndStrokesStayInsideTheShape) {
  ASSERT_EQ(Render("sprite T/s size=16 view=8\n  rect 0 0 8 8 fill=#f00 stroke=#000 sw=1\nend\n"), "");
  const Image image = Picture("T/s");
  // The one-unit stroke is two pixels wide and lies wholly inside the edge. Centred on the edge,
  // it would leave just one pixel here and (1, 1) would be red.
  EXPECT_EQ(image.At(0, 0), kBlack);
  EXPECT_EQ(image.At(1, 1), kBlack);  // one view unit is two pixels
  EXPECT_EQ(image.At(2, 2), kRed);
  EXPECT_EQ(image.At(15, 8), kBlack);
}

TEST_F(VectorArt, ScaleEnlargesTheRenderedPixelsAndTheSideFile) {
  ASSERT_EQ(Render("sprite T/big size=4 scale=3 pivot=2,4 ppu=32\n  rect 0 0 1 1 fill=#f00\n  anchor hand 1 2\nend\n"), "");
  const Image image = Picture("T/big");
  ASSERT_EQ(image.Width(), 12);
  EXPECT_EQ(image.At(2, 2), kRed);  // the one red pixel is now a 3x3 block
  EXPECT_EQ(image.At(3, 0), Rgba{});
  // Anchors and pivot are written in drawing units and must follow the enlarged pixels, or they
  // would point at the wrong spot: 2 * 3 = 6 and 4 * 3 = 12.
  EXPECT_DOUBLE_EQ(output_.FindPicture("T/big")->anchors.at("hand").y, 6.0);
  EXPECT_DOUBLE_EQ(output_.FindPicture("T/big")->side.pivot->second, 12.0);
}

TEST_F(VectorArt, CircleIsSymmetricAndOutlineRingsTheSilhouette) {
  ASSERT_EQ(Render("sprite T/c size=16 outline=#000\n  circle 8 8 4 fill=#f00\nend\n"), "");
  const Image image = Picture("T/c");
  // The centre at 8 lies on the border between pixels 7 and 8, so pixel x mirrors to 15 - x.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(image.At(x, y), image.At(15 - x, y));
      EXPECT_EQ(image.At(x, y), image.At(x, 15 - y));
    }
  }
  EXPECT_EQ(image.At(8, 8), kRed);
  // The disc spans rows 4 to 11. Row 3 holds the outline and row 2 is clear, so the ring is one
  // pixel wide and lies outside the shape.
  EXPECT_EQ(image.At(8, 3), kBlack);   // just above the top of the disc
  EXPECT_EQ(image.At(8, 2), Rgba{});
}

TEST_F(VectorArt, ReusedDrawingTakesParametersAndPlacement) {
  // The first use overrides the tint and moves the 2 x 2 square to pixels 4 and 5. The second
  // keeps the default, the named colour ink, and at half scale fills the single pixel (0, 0).
  ASSERT_EQ(Render("color ink #000\n"
                   "define dot tint=ink\n"
                   "  rect 0 0 2 2 fill=$tint\n"
                   "end\n"
                   "sprite T/u size=8\n"
                   "  use dot at=4,4 tint=#f00\n"
                   "  use dot at=0,0 scale=0.5\n"
                   "end\n"),
            "");
  const Image image = Picture("T/u");
  EXPECT_EQ(image.At(4, 4), kRed);
  EXPECT_EQ(image.At(5, 5), kRed);
  EXPECT_EQ(image.At(6, 6), Rgba{});
  EXPECT_EQ(image.At(0, 0), kBlack);
  EXPECT_EQ(image.At(1, 1), Rgba{});
}

TEST_F(VectorArt, EraseCutsOnlyInsideItsGroup) {
  // The group must be composed by itself before it is laid over the picture. Drawn straight onto
  // it, the erasing rectangle would cut through the black background too.
  ASSERT_EQ(Render("sprite T/e size=8\n"
                   "  rect 0 0 8 8 fill=#000\n"
                   "  group\n"
                   "    rect 0 0 8 4 fill=#f00\n"
                   "    rect 0 0 4 8 fill=erase\n"
                   "  end\n"
                   "end\n"),
            "");
  const Image image = Picture("T/e");
  EXPECT_EQ(image.At(1, 1), kBlack);  // erased in the group, the black below shows
  EXPECT_EQ(image.At(6, 1), kRed);
  EXPECT_EQ(image.At(6, 6), kBlack);
}

TEST_F(VectorArt, FramesMakeOnePictureEachWithTheirOwnValuesAndAnchors) {
  // {i} becomes the frame number, counted from 0. The width runs 2, 4, 6 over the three frames,
  // which at height 8 gives 16, 32 and 48 pixels.
  ASSERT_EQ(Render("sprite T/f_{i} size=8 frames=3\n"
                   "  rect 0 0 2~6 8 fill=#f00\n"
                   "  group at=4,4 rot=0|90|180\n"
                   "    anchor hand 2 0\n"
                   "  end\n"
                   "end\n"),
            "");
  EXPECT_EQ(Opaque(Picture("T/f_0")), 16);
  EXPECT_EQ(Opaque(Picture("T/f_1")), 32);
  EXPECT_EQ(Opaque(Picture("T/f_2")), 48);
  const auto* second = output_.FindPicture("T/f_1");
  ASSERT_NE(second, nullptr);
  const Anchor hand = second->anchors.at("hand");
  // In frame 1 the group is turned by 90 degrees, so the anchor's (2, 0) becomes (0, 2), and the
  // group's place at (4, 4) moves it to (4, 6).
  EXPECT_NEAR(hand.x, 4.0, 1e-9);
  EXPECT_NEAR(hand.y, 6.0, 1e-9);  // turned a quarter clockwise: right becomes down
  EXPECT_NEAR(hand.rot, 90.0, 1e-9);
}

TEST_F(VectorArt, FaultsOfTheSourceNameTheirLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  // A missing parameter is reported where the drawing uses it, a surplus one where the drawing is
  // called. An unclosed group takes the sprite's "end", so the sprite is the one left open. The
  // empty message in the last row marks the picture that is drawn twice.
  const Case cases[] = {
      {"sprite T/a size=8\n  hexagon 1 2 3\nend\n", "art.vec:2: unknown word 'hexagon'"},
      {"sprite T/a size=8\n  rect 1 2 3 fill=#fff\nend\n", "art.vec:2: write: rect x y width height"},
      {"sprite T/a size=8\n  rect 1 2 3 4\nend\n", "art.vec:2: a shape needs fill= or stroke="},
      {"sprite T/a size=8\n  circle 1 2 3 fill=teal\nend\n", "art.vec:2: unknown colour 'teal'"},
      {"sprite T/a size=8\n  use nothing\nend\n", "art.vec:2: unknown drawing 'nothing'"},
      {"define d\n  rect 0 0 1 1 fill=$c\nend\nsprite T/a size=8\n  use d\nend\n", "art.vec:2: unknown parameter '$c'"},
      {"define d c=#fff\n  rect 0 0 1 1 fill=$c\nend\nsprite T/a size=8\n  use d k=1\nend\n",
       "art.vec:5: drawing 'd' has no parameter 'k'"},
      {"sprite T/a size=8 frames=2\nend\n", "art.vec:1: an animated sprite's path needs {i}"},
      {"sprite T/a size=8\n  group\n  rect 0 0 1 1 fill=#fff\nend\n", "art.vec:1: 'sprite' has no matching 'end'"},
      {"sprite T/a size=8\nend\nsprite T/a size=8\nend\n", ""},
  };
  for (const Case& c : cases) {
    // A fresh folder and output for each case, as the cases share the name T/a and one could
    // otherwise clash with a picture from an earlier case.
    TempFolder other;
    Output output(other.path());
    const auto source = other.Write("art.vec", c.text);
    SourceReader reader;
    std::string error;
    try {
      GenerateVectorArt(source, reader, output);
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (c.message.empty()) {
      EXPECT_NE(error.find("written twice"), std::string::npos) << error;
    } else {
      EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
    }
  }
}

}  // namespace
}  // namespace assetgen
