// The tutorial's pictures as the build drew them: one per page, at the size the tutorial window
// shows, each a real picture of the game with its marks, none a copy of another, and drawn the
// same way every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assetgen/image.h"
#include "temp_folder.h"

namespace {

const std::filesystem::path kAssets = DOTORI_ASSET_DIR;
constexpr int kPages = 18;
constexpr int kWidth = 1056;
constexpr int kHeight = 594;

std::string Number(int page) { return (page < 10 ? "0" : "") + std::to_string(page); }

// "Tutorial/tutorial_00" .. "Tutorial/tutorial_17", the names the tutorial window loads.
std::filesystem::path Picture(int page) { return kAssets / "Tutorial" / ("tutorial_" + Number(page) + ".png"); }

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RunTool(const std::string& arguments) {
  const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + TUTORIAL_PAGES_TOOL + " " + arguments +
                              " >/dev/null 2>&1";
  return std::system(command.c_str());
}

bool Near(const assetgen::Rgba& pixel, int r, int g, int b) {
  return std::abs(pixel.r - r) <= 24 && std::abs(pixel.g - g) <= 24 && std::abs(pixel.b - b) <= 24;
}

TEST(TutorialPicturesTest, EveryPageHasAnOpaquePictureOfTheTutorialWindowsSize) {
  for (int page = 0; page < kPages; ++page) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(std::filesystem::exists(Picture(page)));
    const assetgen::Image image = assetgen::LoadPng(Picture(page));
    EXPECT_EQ(image.Width(), kWidth);
    EXPECT_EQ(image.Height(), kHeight);
    int transparent = 0;
    for (const assetgen::Rgba& pixel : image.Pixels()) transparent += pixel.a != 255 ? 1 : 0;
    EXPECT_EQ(transparent, 0);
  }
}

// A scene drawn for real has thousands of colours (sky, hills, figures, smooth text), and the
// page's caption sits on its ribbon, whose golden rim shows somewhere.
TEST(TutorialPicturesTest, EveryPictureShowsTheGameAndTheCaptionsRibbon) {
  for (int page = 0; page < kPages; ++page) {
    SCOPED_TRACE(page);
    const assetgen::Image image = assetgen::LoadPng(Picture(page));
    std::set<std::uint32_t> colours;
    int rim = 0;
    for (const assetgen::Rgba& pixel : image.Pixels()) {
      colours.insert(static_cast<std::uint32_t>(pixel.r) << 16 | static_cast<std::uint32_t>(pixel.g) << 8 | pixel.b);
      rim += Near(pixel, 0xe0, 0xb0, 0x4a) ? 1 : 0;
    }
    EXPECT_GT(colours.size(), 2000u);
    EXPECT_GT(rim, 200);
  }
}

// Even the pages that show HUD buttons on the same field differ in what they mark and say.
TEST(TutorialPicturesTest, NoTwoPagesShowTheSamePicture) {
  std::vector<assetgen::Image> images;
  for (int page = 0; page < kPages; ++page) images.push_back(assetgen::LoadPng(Picture(page)));
  const std::size_t pixels = static_cast<std::size_t>(kWidth) * kHeight;
  for (int a = 0; a < kPages; ++a) {
    for (int b = a + 1; b < kPages; ++b) {
      const auto& pa = images[static_cast<std::size_t>(a)].Pixels();
      const auto& pb = images[static_cast<std::size_t>(b)].Pixels();
      ASSERT_EQ(pa.size(), pixels);
      ASSERT_EQ(pb.size(), pixels);
      std::size_t different = 0;
      for (std::size_t i = 0; i < pixels; ++i) {
        different += pa[i].r != pb[i].r || pa[i].g != pb[i].g || pa[i].b != pb[i].b ? 1u : 0u;
      }
      EXPECT_GT(different, pixels / 50) << "pages " << a << " and " << b;
    }
  }
}

// The build draws the same bytes every time: the field with its monsters and drops (page 11)
// and a window (page 13) drawn again match what the build wrote.
TEST(TutorialPicturesTest, DrawingAPageAgainGivesTheSameBytes) {
  TempFolder folder;
  for (const int page : {11, 13}) {
    SCOPED_TRACE(page);
    const std::filesystem::path again = folder.path() / ("page" + Number(page) + ".png");
    ASSERT_EQ(RunTool("--assets " + kAssets.string() + " --page " + std::to_string(page) + " --out " + again.string()), 0);
    EXPECT_EQ(Bytes(again), Bytes(Picture(page)));
  }
}

TEST(TutorialPicturesTest, TheToolRefusesWhatItCannotDrawAndWritesNothing) {
  TempFolder folder;
  const std::filesystem::path out = folder.path() / "picture.png";
  struct Case {
    const char* why;
    std::string arguments;
  };
  const std::vector<Case> cases = {
      {"a page past the last", "--assets " + kAssets.string() + " --page 18 --out " + out.string()},
      {"a page before the first", "--assets " + kAssets.string() + " --page -1 --out " + out.string()},
      {"no asset folder", "--assets " + (folder.path() / "missing").string() + " --page 0 --out " + out.string()},
      {"no page", "--assets " + kAssets.string() + " --out " + out.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NE(RunTool(c.arguments), 0);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
