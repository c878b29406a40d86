// Plays scripted input in the real window build under a virtual display and checks the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "support/screen_support.h"

namespace {

namespace fs = std::filesystem;
using screen_support::AsRgba;
using screen_support::PixelAt;
using screen_support::RunCommand;
using screen_support::RunResult;
using screen_support::Surface;

constexpr const char* kTip = "스킬을 통해 강화 횟수를 늘릴 수 있습니다.";
constexpr const char* kFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

// Columns of `area` that hold at least one pixel the predicate calls ink.
template <class Ink>
int InkColumns(const SDL_Surface& s, SDL_Rect area, Ink ink) {
  int columns = 0;
  for (int x = area.x; x < area.x + area.w && x < s.w; ++x) {
    for (int y = area.y; y < area.y + area.h && y < s.h; ++y) {
      if (ink(PixelAt(s, x, y))) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

class ScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(0), 0);
    ASSERT_EQ(TTF_Init(), 0);
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    SDL_Quit();
  }
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("dotori-screen-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(ScreenTest, DemoPlaysItsScriptAndDrawsTheKoreanTip) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  const fs::path shot = folder_ / "demo.png";
  const std::string command = std::string(DOTORI_EXECUTABLE) + " --scene Demo --seed 1 --dump-state --data-dir " +
                              (folder_ / "data").string() + " --script " + DOTORI_SCREEN_SCRIPTS +
                              "/demo_walk.script --screenshot " + shot.string() + " 2>/dev/null";
  const RunResult run = RunCommand(command);
  ASSERT_EQ(run.exit_code, 0) << run.out;

  // What the script did, as the game saw it.
  const auto state = nlohmann::json::parse(run.out)["demo"];
  EXPECT_TRUE(state["zone_lit"].get<bool>()) << state.dump();
  EXPECT_TRUE(state["hero"]["grounded"].get<bool>());
  EXPECT_NEAR(state["hero"]["x"].get<double>(), 2.5, 0.5);
  EXPECT_NEAR(state["hero"]["y"].get<double>(), -3.8, 0.1);  // down through the platform, on the floor
  EXPECT_EQ(state["name"].get<std::string>(), "도토리나라최고의");  // 8 of the 10 typed characters
  EXPECT_NEAR(state["volume"].get<double>(), 0.2, 0.02);
  EXPECT_NEAR(state["sound_volume"].get<double>(), 0.2, 0.02);

  Surface picture = AsRgba(IMG_Load(shot.c_str()));
  ASSERT_TRUE(picture) << IMG_GetError();
  ASSERT_EQ(picture->w, 1280);
  ASSERT_EQ(picture->h, 720);

  // Not blank, not one colour: a drawn scene has many colours and none covers most of it.
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < picture->h; y += 2) {
    for (int x = 0; x < picture->w; x += 2) {
      const SDL_Color c = PixelAt(*picture, x, y);
      ++counts[(std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b];
    }
  }
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  const int samples = (picture->w / 2) * (picture->h / 2);
  EXPECT_GT(counts.size(), 200u);
  EXPECT_LT(most, samples / 2);

  // The tip is drawn in glyphs: the font has every character, and the label's ink spans about as
  // many columns as the font's own rendering of the same words at the same size.
  TTF_Font* font = TTF_OpenFont(kFont, 32);  // 48 on the canvas, scaled to a 720-line window
  ASSERT_NE(font, nullptr) << "install fonts-nanum";
  const char* p = kTip;
  while (*p != '\0') {
    Uint32 code = 0;
    const auto lead = static_cast<unsigned char>(*p);
    const int bytes = lead < 0x80 ? 1 : (lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4));
    code = bytes == 1 ? lead : (lead & (0xFFu >> (bytes + 1)));
    for (int i = 1; i < bytes; ++i) code = (code << 6) | (static_cast<unsigned char>(p[i]) & 0x3Fu);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, code)) << "no glyph for U+" << std::hex << code;
    p += bytes;
  }
  Surface reference = AsRgba(TTF_RenderUTF8_Blended(font, kTip, SDL_Color{255, 255, 255, 255}));
  TTF_CloseFont(font);
  ASSERT_TRUE(reference);
  const int expected = InkColumns(*reference, {0, 0, reference->w, reference->h},
                                  [](SDL_Color c) { return c.a > 128; });
  // The tip's words are white and gold over a blue sky whose red is low.
  const int drawn = InkColumns(*picture, {100, 24, 1080, 46}, [](SDL_Color c) { return c.r > 200; });
  EXPECT_GT(drawn, expected * 8 / 10) << "drawn " << drawn << " columns, font " << expected;
  EXPECT_LT(drawn, expected * 12 / 10) << "drawn " << drawn << " columns, font " << expected;
}

// The game's own scene in the window: the HUD buttons are drawn, and a click opens a window that
// its close button closes again.
TEST_F(ScreenTest, MainSceneHudOpensAndClosesAWindow) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  const fs::path open_shot = folder_ / "open.png";
  const fs::path closed_shot = folder_ / "closed.png";
  // The script names its screenshot; write a copy that points into this test's folder.
  std::ifstream in(std::string(DOTORI_SCREEN_SCRIPTS) + "/main_scene_window.script");
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  script.replace(script.find("SHOT_OPEN"), 9, open_shot.string());
  const fs::path script_path = folder_ / "main.script";
  std::ofstream(script_path) << script;

  const std::string command = std::string(DOTORI_EXECUTABLE) + " --seed 3 --dump-state --data-dir " +
                              (folder_ / "data").string() + " --script " + script_path.string() +
                              " --screenshot " + closed_shot.string() + " 2>/dev/null";
  const RunResult run = RunCommand(command);
  ASSERT_EQ(run.exit_code, 0) << run.out;
  // Two dumps: one while the window is open, one at the end.
  const auto first_end = run.out.find("\n}\n");
  ASSERT_NE(first_end, std::string::npos) << run.out;
  const auto while_open = nlohmann::json::parse(run.out.substr(0, first_end + 2));
  const auto at_end = nlohmann::json::parse(run.out.substr(first_end + 3));
  const auto shown = [](const nlohmann::json& dump) { return dump["game"]["shown_windows"].dump(); };
  EXPECT_NE(shown(while_open).find("inventory_popup"), std::string::npos) << shown(while_open);
  EXPECT_EQ(shown(at_end).find("inventory_popup"), std::string::npos) << shown(at_end);

  Surface open = AsRgba(IMG_Load(open_shot.c_str()));
  Surface closed = AsRgba(IMG_Load(closed_shot.c_str()));
  ASSERT_TRUE(open) << IMG_GetError();
  ASSERT_TRUE(closed) << IMG_GetError();
  // The HUD's menu buttons run along the top right: green buttons with light captions.
  int green = 0;
  for (int y = 10; y < 60; ++y) {
    for (int x = 470; x < 1270; ++x) {
      const SDL_Color c = PixelAt(*closed, x, y);
      if (c.g > c.r + 40 && c.g > c.b + 40) ++green;
    }
  }
  EXPECT_GT(green, 800 * 50 / 4) << "no HUD buttons drawn";
  // The open window shows what the closed one does not (here at least its title).
  int changed = 0;
  for (int y = 0; y < open->h; y += 4) {
    for (int x = 0; x < open->w; x += 4) {
      const SDL_Color a = PixelAt(*open, x, y);
      const SDL_Color b = PixelAt(*closed, x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
    }
  }
  const int samples = (open->w / 4) * (open->h / 4);
  EXPECT_GT(changed, 40) << "the window did not show (" << changed << " of " << samples << " samples differ)";
}

// The field in the window: after twelve seconds of attacking where the mobs turn, the scene has
// mobs, drops on the ground and the character in the middle of a swing. The character swings from
// the floor's right end, facing left, where the turning mobs still touch it: with this seed twelve
// seconds of swinging leave a new character standing.
TEST_F(ScreenTest, FieldShowsMobsDropsAndTheCharacterAttacking) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  std::ostringstream script;
  // The arrows step a window's selection while one is open: the first launch's windows close first.
  // The tutorial stops the game: the update gift comes five seconds after it is put away.
  script << "wait 0.5\nclick Canvas/Popups/TutorialPopup/CloseButton\nwait 5.3\n"
            "click Canvas/Dialogs/UpdateDialog/OkButton\nwait 0.2\nhold Right\nwait 5.5\nrelease Right\npress Left\nwait 6\n";
  for (int i = 0; i < 30; ++i) script << "press A\nwait 0.4\n";
  script << "wait 1\npress A\nwait 0.12\n";
  const fs::path script_path = folder_ / "hunt.script";
  std::ofstream(script_path) << script.str();
  const fs::path shot = folder_ / "field.png";
  const std::string command = std::string(DOTORI_EXECUTABLE) + " --seed 16 --dump-state --data-dir " +
                              (folder_ / "data").string() + " --script " + script_path.string() +
                              " --screenshot " + shot.string() + " 2>/dev/null";
  const RunResult run = RunCommand(command);
  ASSERT_EQ(run.exit_code, 0) << run.out;
  const auto state = nlohmann::json::parse(run.out);
  EXPECT_GE(state["records"]["record_data"]["mob_kill_count"].get<int>(), 1);
  EXPECT_GE(state["mobs"]["total_mob_count"].get<int>(), 1);
  EXPECT_GE(state["drops"].size(), 1u) << state["drops"].dump();
  EXPECT_EQ(state["game"]["player_animation"].get<std::string>(), "Attack");

  Surface picture = AsRgba(IMG_Load(shot.c_str()));
  ASSERT_TRUE(picture) << IMG_GetError();
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < picture->h; y += 2) {
    for (int x = 0; x < picture->w; x += 2) {
      const SDL_Color c = PixelAt(*picture, x, y);
      ++counts[(std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b];
    }
  }
  EXPECT_GT(counts.size(), 200u);
}

// The HUD over the field in a window of 1280x720 and of 1920x1080: the figures' texts carry a
// dark rim over the light sky, and the HP gauge's front bar is drawn as long as its numbers say.
TEST_F(ScreenTest, TheHudReadsOverTheSkyAtBothWindowSizes) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  const fs::path script_path = folder_ / "hud.script";
  std::ofstream(script_path) << "wait 0.5\nclick Canvas/Popups/TutorialPopup/CloseButton\nwait 5.3\n"
                                "click Canvas/Dialogs/UpdateDialog/OkButton\nwait 8\n";
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const fs::path shot = folder_ / ("hud" + std::to_string(width) + ".png");
    const std::string command = std::string(DOTORI_EXECUTABLE) + " --seed 7 --dump-state --width " +
                                std::to_string(width) + " --height " + std::to_string(height) + " --data-dir " +
                                (folder_ / ("data" + std::to_string(width))).string() + " --script " +
                                script_path.string() + " --screenshot " + shot.string() + " 2>/dev/null";
    const RunResult run = RunCommand(command);
    ASSERT_EQ(run.exit_code, 0) << run.out;
    Surface picture = AsRgba(IMG_Load(shot.c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    ASSERT_EQ(picture->w, width);
    const float scale = static_cast<float>(width) / 1920.0f;
    const auto area = [scale](int x, int y, int w, int h) {
      return SDL_Rect{static_cast<int>(static_cast<float>(x) * scale), static_cast<int>(static_cast<float>(y) * scale),
                      static_cast<int>(static_cast<float>(w) * scale), static_cast<int>(static_cast<float>(h) * scale)};
    };
    const auto white = [](SDL_Color c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    const auto rim = [](SDL_Color c) { return c.r < 50 && c.g < 50 && c.b < 50; };
    // "Lv." and the level, over the sky at the top left.
    const SDL_Rect level = area(70, 8, 152, 48);
    EXPECT_GT(InkColumns(*picture, level, white), static_cast<int>(20 * scale));
    EXPECT_GT(InkColumns(*picture, level, rim), static_cast<int>(30 * scale));
    // The front bar is as long as the HP the last frame had (its fill area is 612 wide), read in a
    // strip along its lower edge, below where the figures' outlined text starts.
    const auto player = nlohmann::json::parse(run.out)["records"]["player_data"];
    const double hp_ratio = player["current_hp"].get<double>() / player["total_hp"].get<double>();
    // The bar runs from the left, so its length is where its last red column is: the figures'
    // outlined text over the bar's end hides some of its columns but not where it ends.
    const SDL_Rect hp = area(20, 86, 612, 3);
    const auto red_at = [](SDL_Color c) { return c.r > 180 && c.g < 90 && c.b < 90; };
    int red = 0;
    for (int x = hp.x; x < hp.x + hp.w; ++x) {
      for (int y = hp.y; y < hp.y + hp.h; ++y) {
        if (red_at(PixelAt(*picture, x, y))) red = x - hp.x + 1;
      }
    }
    EXPECT_NEAR(red, hp_ratio * 612.0 * static_cast<double>(scale), 6.0) << player.dump();
  }
}

// One script replayed by the window build and by --headless: the same frames, so the same state
// at the end and the same save, byte for byte (only the save's own path differs).
TEST_F(ScreenTest, AReplayGivesTheSameStateInTheWindowAndHeadless) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  std::ostringstream script;
  script << "wait 0.5\nclick Canvas/Popups/TutorialPopup/CloseButton\nwait 5.3\n"
            "click Canvas/Dialogs/UpdateDialog/OkButton\nwait 2\nhold Right\nwait 0.7\nrelease Right\n";
  for (int i = 0; i < 25; ++i) script << "press A\nwait 0.4\n";
  // Ends on a press and a wait that runs out exactly on a frame: where the two builds once parted.
  script << "press Space\nwait 0.5\n";
  const fs::path script_path = folder_ / "replay.script";
  std::ofstream(script_path) << script.str();
  const auto run = [&](const std::string& build) {
    const fs::path data = folder_ / build;
    const std::string flags = build == "headless" ? " --headless" : "";
    const RunResult played = RunCommand(std::string(DOTORI_EXECUTABLE) + flags + " --seed 11 --dump-state --data-dir " +
                                        data.string() + " --script " + script_path.string() + " 2>/dev/null");
    EXPECT_EQ(played.exit_code, 0) << build << ": " << played.out;
    const RunResult stored =
        RunCommand(std::string(DOTORI_EXECUTABLE) + " save inspect --data-dir " + data.string() + " 2>/dev/null");
    EXPECT_EQ(stored.exit_code, 0) << build;
    auto save = nlohmann::json::parse(stored.out, nullptr, false);
    EXPECT_FALSE(save.is_discarded()) << stored.out;
    if (save.is_object()) save.erase("database");
    return std::make_pair(played.out, save.dump(1));
  };
  const auto [window_state, window_save] = run("window");
  const auto [headless_state, headless_save] = run("headless");
  ASSERT_FALSE(window_state.empty());
  EXPECT_EQ(window_state, headless_state);
  EXPECT_EQ(window_save, headless_save);
  // The script did something worth comparing.
  const auto state = nlohmann::json::parse(headless_state);
  EXPECT_GT(state["game"].dump().size(), 10u);
}

}  // namespace

// Auto-play switched on from the HUD: the character hunts by itself, and the hits of its first
// fight float as numbers over the mob and over the character. Then the map window opens.
TEST_F(ScreenTest, AutoPlayHuntsWithDamageNumbersAndTheMapWindowOpens) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  const std::string start =
      "wait 0.5\nclick Canvas/Popups/TutorialPopup/CloseButton\nwait 5.3\nclick Canvas/Dialogs/UpdateDialog/OkButton\n"
      "wait 0.3\nclick Canvas/Hud/AutoButton\nwait 4\n";
  auto run = [this](const std::string& name, const std::string& script) {
    const fs::path script_path = folder_ / (name + ".script");
    std::ofstream(script_path) << script;
    const fs::path shot = folder_ / (name + ".png");
    const std::string command = std::string(DOTORI_EXECUTABLE) + " --seed 8 --dump-state --data-dir " +
                                (folder_ / name).string() + " --script " + script_path.string() + " --screenshot " +
                                shot.string() + " 2>/dev/null";
    const RunResult result = RunCommand(command);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_TRUE(fs::exists(shot));
    return result.exit_code == 0 ? nlohmann::json::parse(result.out) : nlohmann::json();
  };

  const nlohmann::json hunting = run("auto", start);
  ASSERT_FALSE(hunting.is_null());
  EXPECT_TRUE(hunting["game"]["auto_play"].get<bool>());
  bool dealt = false;
  bool taken = false;
  for (const auto& number : hunting["damage_numbers"]) {
    (number["taken"].get<bool>() ? taken : dealt) = true;
  }
  EXPECT_TRUE(dealt && taken) << hunting["damage_numbers"].dump();

  const nlohmann::json map = run("map", start + "click Canvas/Hud/MenuButtons/MapButton\nwait 0.5\n");
  ASSERT_FALSE(map.is_null());
  const auto& shown = map["game"]["shown_windows"];
  EXPECT_NE(std::find(shown.begin(), shown.end(), "map_popup"), shown.end()) << shown.dump();
}

// A screenshot that cannot be written makes the run fail, whether the flag or a script line asked.
TEST_F(ScreenTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  const fs::path nowhere = folder_ / "no such folder" / "shot.png";
  const std::string base = std::string(DOTORI_EXECUTABLE) + " --seed 3 --data-dir " + (folder_ / "data").string();

  const RunResult by_flag = RunCommand(base + " --seconds 0.5 --screenshot '" + nowhere.string() + "' 2>&1");
  EXPECT_EQ(by_flag.exit_code, 3) << by_flag.out;
  EXPECT_NE(by_flag.out.find("cannot write screenshot"), std::string::npos) << by_flag.out;

  const fs::path script_path = folder_ / "shot.script";
  std::ofstream(script_path) << "wait 0.2\nscreenshot " << nowhere.string() << "\nwait 0.2\n";
  const RunResult by_script = RunCommand(base + " --script " + script_path.string() + " 2>&1");
  EXPECT_EQ(by_script.exit_code, 3) << by_script.out;
  EXPECT_FALSE(fs::exists(nowhere));
}
