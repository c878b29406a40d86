// The first launch in the real window build under a virtual display: the tutorial's pages over
// the loading panel, then the panel's gauge filling once the tutorial is put away.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/screen_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNext = "click Canvas/Popups/TutorialPopup/Content/NextButton\nwait 0.3\n";

using screen_support::PixelAt;
using screen_support::Surface;

Surface Load(const fs::path& path) { return screen_support::LoadRgba(path.string()); }

bool Near(SDL_Color c, SDL_Color want, int tolerance = 12) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
}

// Pixels of `area` (every second one) for which `pick` holds.
template <class Pick>
int Count(const SDL_Surface& s, SDL_Rect area, Pick pick) {
  int n = 0;
  for (int y = area.y; y < area.y + area.h; y += 2) {
    for (int x = area.x; x < area.x + area.w; x += 2) n += pick(PixelAt(s, x, y)) ? 1 : 0;
  }
  return n;
}

// Columns of the row `y` from `x0` to `x1` whose pixel `pick` holds.
template <class Pick>
int Columns(const SDL_Surface& s, int y, int x0, int x1, Pick pick) {
  int n = 0;
  for (int x = x0; x < x1; ++x) n += pick(PixelAt(s, x, y)) ? 1 : 0;
  return n;
}

// The loading panel's backdrop and gauge, and the text on the parchment.
constexpr SDL_Color kBackdrop{38, 27, 18, 255};
constexpr SDL_Color kGageFill{236, 178, 72, 255};
constexpr SDL_Color kPlaceholder{255, 0, 255, 255};
const auto kInk = [](SDL_Color c) { return c.r < 110 && c.g < 80 && c.b < 60 && c.r > c.b; };

class TutorialScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0); }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("dotori-tutorial-screen-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (std::getenv("DOTORI_KEEP_SHOTS") == nullptr) fs::remove_all(folder_);
  }
  fs::path Shot(const char* name) const { return folder_ / (std::string(name) + ".png"); }
  fs::path folder_;
};

TEST_F(TutorialScreenTest, TheFirstLaunchShowsTheTutorialOverTheLoadingPanelThenTheGaugeFills) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  std::string script = "wait 0.5\nscreenshot " + Shot("page00").string() + "\n";
  for (int i = 0; i < 3; ++i) script += kNext;
  script += "screenshot " + Shot("page03").string() + "\n";
  // Put away with its close button; the panel's three seconds start then.
  script += "click Canvas/Popups/TutorialPopup/CloseButton\nwait 1.5\nscreenshot " + Shot("loading").string() +
            "\nwait 2\nscreenshot " + Shot("field").string() + "\n";
  const fs::path script_path = folder_ / "first_launch.script";
  std::ofstream(script_path) << script;
  const screen_support::RunResult run = screen_support::RunCommand(
      std::string(DOTORI_EXECUTABLE) + " --seed 3 --width 1920 --height 1080 --dump-state --data-dir " +
      (folder_ / "data").string() + " --script " + script_path.string() + " 2>/dev/null");
  ASSERT_EQ(run.exit_code, 0) << run.out;
  const auto state = nlohmann::json::parse(run.out);
  EXPECT_EQ(state["records"]["player_data"]["current_hp"], state["records"]["player_data"]["total_hp"]);

  const Surface page0 = Load(Shot("page00"));
  const Surface page3 = Load(Shot("page03"));
  const Surface loading = Load(Shot("loading"));
  const Surface field = Load(Shot("field"));
  ASSERT_TRUE(page0 && page3 && loading && field) << IMG_GetError();
  ASSERT_EQ(page0->w, 1920);

  // The tutorial window (1500x960, centred 40 below the middle) over the panel's backdrop: the
  // screen's corners are the backdrop, not the field.
  for (const SDL_Surface* s : {page0.get(), page3.get()}) {
    EXPECT_TRUE(Near(PixelAt(*s, 40, 1040), kBackdrop));
    EXPECT_TRUE(Near(PixelAt(*s, 1880, 60), kBackdrop));
  }
  // The page text is drawn in ink under the picture, and the pages differ there.
  const SDL_Rect text{300, 820, 1320, 210};
  EXPECT_GT(Count(*page0, text, kInk), 300);
  EXPECT_GT(Count(*page3, text, kInk), 300);
  int differ = 0;
  for (int y = text.y; y < text.y + text.h; y += 2) {
    for (int x = text.x; x < text.x + text.w; x += 2) differ += Near(PixelAt(*page0, x, y), PixelAt(*page3, x, y), 30) ? 0 : 1;
  }
  EXPECT_GT(differ, 200) << "page 3 shows the text of page 0";
  // The page's picture fills its place above the text (a drawn scene of many colours), and no
  // magenta box stands in for one.
  const SDL_Rect picture{432, 204, 1056, 594};
  EXPECT_EQ(Count(*page0, picture, [](SDL_Color c) { return Near(c, kPlaceholder, 40); }), 0);
  std::set<std::uint32_t> colours;
  for (int y = picture.y; y < picture.y + picture.h; y += 3) {
    for (int x = picture.x; x < picture.x + picture.w; x += 3) {
      const SDL_Color c = PixelAt(*page3, x, y);
      colours.insert((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
    }
  }
  EXPECT_GT(colours.size(), 300u) << "no picture on page 3";

  // 1.5 s after the tutorial went, the gauge (1200 wide, centred 80 below the middle) is half full.
  EXPECT_TRUE(Near(PixelAt(*loading, 40, 1040), kBackdrop));
  const int filled = Columns(*loading, 620, 360, 1560, [](SDL_Color c) { return Near(c, kGageFill, 20); });
  EXPECT_NEAR(filled, 594, 60);
  // The tip above it is drawn in light letters.
  EXPECT_GT(Count(*loading, {160, 460, 1600, 120}, [](SDL_Color c) { return c.r > 200 && c.g > 190; }), 200);

  // 3.5 s after, the panel is gone and the field shows.
  EXPECT_FALSE(Near(PixelAt(*field, 40, 1040), kBackdrop));
  EXPECT_EQ(Columns(*field, 620, 360, 1560, [](SDL_Color c) { return Near(c, kGageFill, 6); }) > 900, false);
}

}  // namespace
