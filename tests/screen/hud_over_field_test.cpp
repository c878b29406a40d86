// The full HUD over the field in the real window at 16:9, 16:10, 4:3 and 21:9: every mob standing on
// the lower platform, on either upper platform or on the floor is drawn whole, with no HUD part
// over it. A run takes a screenshot and a state dump every half second; the mobs come and go
// as they spawn, walk and fall, so the test reads the mobs each dump shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/screen_support.h"

namespace {

namespace fs = std::filesystem;
using screen_support::AsRgba;
using screen_support::PixelAt;
using screen_support::Rgb;
using screen_support::RunCommand;
using screen_support::Surface;

constexpr int kShots = 40;
// The world's layout as the game builds it (the layout tests hold the game to the same figures).
constexpr double kFloorTop = -3.8;
constexpr double kLowerTop = -1.0;
constexpr double kUpperTop = 1.8;
constexpr double kMobBody = 1.0;  // the first kind, hunted at a first launch
constexpr double kPictureUnits = 1.5;
constexpr double kPicturePpu = 32.0;
// The HUD's strips in canvas rows.
constexpr double kTopRows = 140.0;
constexpr double kBottomRows = 130.0;

struct Shape {
  int width;
  int height;
};

// Where the game draws: 10 units of height fill the letterboxed 16:9 canvas.
struct Projection {
  double ppu;
  double cx;
  double cy;
  int width;
  int height;
  double ToX(double x) const { return width * 0.5 + (x - cx) * ppu; }
  double ToY(double y) const { return height * 0.5 - (y - cy) * ppu; }
};

Projection ProjectionFor(const Shape& shape, const nlohmann::json& view) {
  const double canvas_height = std::min(static_cast<double>(shape.height), shape.width * 9.0 / 16.0);
  return {canvas_height / 10.0, view["camera"]["x"].get<double>(), view["camera"]["y"].get<double>(), shape.width,
          shape.height};
}

// The opaque colours of the mob kind's pictures, and the fewest opaque pixels any one has.
struct MobArt {
  std::set<std::uint32_t> colours;
  int least_ink = 1 << 30;
};

MobArt ReadMobArt(const fs::path& folder) {
  MobArt art;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".png" || entry.path().filename().string().rfind("Die", 0) == 0) continue;
    Surface picture = AsRgba(IMG_Load(entry.path().c_str()));
    EXPECT_TRUE(picture) << entry.path();
    if (!picture) continue;
    int ink = 0;
    for (int y = 0; y < picture->h; ++y) {
      for (int x = 0; x < picture->w; ++x) {
        const SDL_Color c = PixelAt(*picture, x, y);
        if (c.a != 255) continue;
        art.colours.insert(Rgb(c));
        ++ink;
      }
    }
    art.least_ink = std::min(art.least_ink, ink);
  }
  return art;
}

std::vector<nlohmann::json> Dumps(const std::string& out) {
  std::vector<nlohmann::json> dumps;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t start = out.find('{', at);
    if (start == std::string::npos) break;
    const std::size_t end = out.find("\n}\n", start);
    if (end == std::string::npos) break;
    dumps.push_back(nlohmann::json::parse(out.substr(start, end + 2 - start)));
    at = end + 3;
  }
  return dumps;
}

class HudOverFieldTest : public ::testing::TestWithParam<Shape> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0); }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("dotori-hud-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().width));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (!::testing::Test::HasFailure()) fs::remove_all(folder_);
  }
  fs::path Shot(int i) const { return folder_ / ("shot" + std::to_string(i) + ".png"); }
  fs::path folder_;
};

TEST_P(HudOverFieldTest, EveryMobOnAPlatformOrTheFloorIsDrawnUncovered) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  const Shape shape = GetParam();
  std::ostringstream script;
  // The tutorial stops the game: the update gift comes five seconds of play after it goes.
  script << "wait 0.5\nclick Canvas/Popups/TutorialPopup/CloseButton\nwait 5.5\n"
            "click Canvas/Dialogs/UpdateDialog/OkButton\nwait 0.2\n";
  for (int i = 0; i < kShots; ++i) script << "wait 0.5\ndump\nscreenshot " << Shot(i).string() << "\n";
  const fs::path script_path = folder_ / "hud.script";
  std::ofstream(script_path) << script.str();
  const std::string command = std::string(DOTORI_EXECUTABLE) + " --seed 1 --width " + std::to_string(shape.width) +
                              " --height " + std::to_string(shape.height) + " --data-dir " +
                              (folder_ / "data").string() + " --script " + script_path.string() + " 2>/dev/null";
  const screen_support::RunResult run = RunCommand(command);
  ASSERT_EQ(run.exit_code, 0) << run.out;
  const std::vector<nlohmann::json> dumps = Dumps(run.out);
  ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kShots));

  const std::string kind = dumps.front()["mobs"]["template"].get<std::string>();
  const MobArt art = ReadMobArt(fs::path(DOTORI_ASSETS) / kind);
  ASSERT_FALSE(art.colours.empty()) << kind;

  struct Walkway {
    const char* name;
    double top;
    int seen = 0;
  };
  std::vector<Walkway> surfaces{{"floor", kFloorTop}, {"lower platform", kLowerTop},
                                 {"upper left platform", kUpperTop}, {"upper right platform", kUpperTop}};
  for (int i = 0; i < kShots; ++i) {
    const nlohmann::json& dump = dumps[static_cast<std::size_t>(i)];
    SCOPED_TRACE("shot " + std::to_string(i) + " (" + Shot(i).string() + ")");
    Surface picture = AsRgba(IMG_Load(Shot(i).c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    ASSERT_EQ(picture->w, shape.width);
    ASSERT_EQ(picture->h, shape.height);
    const Projection at = ProjectionFor(shape, dump["view"]);
    const double canvas_scale = at.ppu / 108.0;
    const double canvas_top = (shape.height - 1080.0 * canvas_scale) * 0.5;

    // Colours the HUD's strips show are not the mob's: what is left can only come from a mob.
    std::set<std::uint32_t> colours = art.colours;
    const auto strip = [&](double from, double to) {
      for (int y = std::max(0, static_cast<int>(from)); y < std::min(shape.height, static_cast<int>(to)); ++y) {
        for (int x = 0; x < shape.width; ++x) colours.erase(Rgb(PixelAt(*picture, x, y)));
      }
    };
    strip(canvas_top, canvas_top + kTopRows * canvas_scale);
    strip(canvas_top + (1080.0 - kBottomRows) * canvas_scale, canvas_top + 1080.0 * canvas_scale);
    ASSERT_GE(colours.size(), 3u) << "the HUD itself shows the mob's colours";

    const double player_x = dump["view"]["player"]["x"].get<double>();
    for (const auto& mob : dump["mobs"]["mobs"]) {
      const double x = mob["x"].get<double>();
      const double feet = mob["y"].get<double>() - kMobBody * 0.5;
      Walkway* on = nullptr;
      for (Walkway& s : surfaces) {
        const bool left_right = s.top != kUpperTop || ((x < 0.0) == (&s == &surfaces[2]));
        if (std::abs(feet - s.top) < 0.05 && left_right) on = &s;
      }
      if (on == nullptr) continue;  // falling or jumping
      // Whole on the screen, and clear of the character (whose swing and numbers may cover it).
      const int left = static_cast<int>(at.ToX(x - kPictureUnits * 0.5));
      const int right = static_cast<int>(at.ToX(x + kPictureUnits * 0.5));
      const int top = static_cast<int>(at.ToY(feet + kPictureUnits));
      const int bottom = static_cast<int>(at.ToY(feet));
      if (left < 0 || right > shape.width || std::abs(x - player_x) < 1.5) continue;
      int mob_pixels = 0;
      for (int y = std::max(0, top); y < std::min(shape.height, bottom + 1); ++y) {
        for (int px = left; px < right; ++px) mob_pixels += colours.count(Rgb(PixelAt(*picture, px, y))) > 0 ? 1 : 0;
      }
      // The picture drawn at the screen's scale; allow for colours the strips happened to show.
      const double drawn = art.least_ink * (at.ppu / kPicturePpu) * (at.ppu / kPicturePpu);
      EXPECT_GT(mob_pixels, drawn * 0.4) << "a mob on the " << on->name << " at x " << x << " is covered or missing";
      ++on->seen;
    }
  }
  std::string seen = "mobs checked:";
  for (const Walkway& s : surfaces) {
    EXPECT_GT(s.seen, 0) << "no mob was seen on the " << s.name;
    seen += std::string(" ") + s.name + " " + std::to_string(s.seen) + ";";
  }
  std::printf("%s\n", seen.c_str());
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudOverFieldTest,
                         ::testing::Values(Shape{1280, 720}, Shape{1280, 800}, Shape{1024, 768}, Shape{2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& shape_info) {
                           return std::to_string(shape_info.param.width) + "x" +
                                  std::to_string(shape_info.param.height);
                         });

}  // namespace
