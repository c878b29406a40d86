// The settings window with its data-reset question, and the rewarded video's stand-in clip, in
// the real window build under a virtual display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "scene/hud_layout.h"
#include "support/screen_support.h"

namespace {

namespace fs = std::filesystem;

using screen_support::PixelAt;
using screen_support::Surface;

Surface LoadPng(const fs::path& path) { return screen_support::LoadRgba(path.string()); }

// A rectangle of the 1920x1080 canvas in the 1280x720 window.
SDL_Rect Canvas(int x, int y, int w, int h) { return {x * 2 / 3, y * 2 / 3, w * 2 / 3, h * 2 / 3}; }

// The HUD's menu row in the top-right corner, where the game's layout puts it.
SDL_Rect MenuRow() {
  namespace layout = dotori::hud_layout;
  const float left = 1920.0f - layout::kEdgeMargin - layout::kMenuRowWidth;
  return Canvas(static_cast<int>(left), static_cast<int>(layout::kTopMargin), static_cast<int>(layout::kMenuRowWidth),
                static_cast<int>(layout::kMenuButtonSize.y));
}

int CountPixels(const SDL_Surface& s, SDL_Rect area, const std::function<bool(SDL_Color)>& wanted) {
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) n += wanted(PixelAt(s, x, y)) ? 1 : 0;
  }
  return n;
}

// Columns of `area` with at least one wanted pixel.
int CountColumns(const SDL_Surface& s, SDL_Rect area, const std::function<bool(SDL_Color)>& wanted) {
  int n = 0;
  for (int x = area.x; x < area.x + area.w; ++x) {
    for (int y = area.y; y < area.y + area.h; ++y) {
      if (wanted(PixelAt(s, x, y))) {
        ++n;
        break;
      }
    }
  }
  return n;
}

bool Parchment(SDL_Color c) { return c.r > 235 && c.g > 220 && c.b > 190 && c.b < 235; }
bool ButtonGreen(SDL_Color c) { return c.g > c.r + 40 && c.g > c.b + 40 && c.g > 120; }
bool GaugeYellow(SDL_Color c) { return c.r > 220 && c.g > 170 && c.b < 110; }

class SettingsAndAdsScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0); }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("dotori-settings-screen-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path Shot(const char* name) const { return folder_ / (std::string(name) + ".png"); }

  fs::path folder_;
};

TEST_F(SettingsAndAdsScreenTest, TheSettingsWindowAsksBeforeAResetAndTheAdClipSaysWhatItIs) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  const fs::path script = folder_ / "play.script";
  const auto screenshot = [this](const char* name) { return "screenshot " + Shot(name).string() + "\n"; };
  std::ofstream(script) << "wait 0.5\nclick Canvas/Popups/TutorialPopup/CloseButton\nwait 5.5\n"
                           "click Canvas/Dialogs/UpdateDialog/OkButton\nwait 0.3\n"
                           "click Canvas/Hud/MenuButtons/SettingButton\nwait 0.5\n" +
                               screenshot("settings") +
                               "click Canvas/Popups/SettingPopup/Content/ResetDataButton\nwait 0.5\n" +
                               screenshot("question") +
                               "click Canvas/Dialogs/ResetDataDialog/CloseButton\nwait 0.2\n"
                               "click Canvas/Popups/SettingPopup/CloseButton\nwait 0.2\n"
                               "click Canvas/Hud/MenuButtons/AdsButton\nwait 0.5\n" +
                               screenshot("offer") +
                               "click Canvas/Popups/AdsDialogPopup/Content/WatchButton\nwait 2\n" + screenshot("clip") +
                               "wait 3.5\n";
  const std::string command = std::string(DOTORI_EXECUTABLE) + " --seed 5 --dump-state --data-dir " +
                              (folder_ / "data").string() + " --script " + script.string() + " --screenshot " +
                              Shot("reward").string() + " 2>/dev/null";
  const screen_support::RunResult run = screen_support::RunCommand(command);
  ASSERT_EQ(run.exit_code, 0) << run.out;

  // Watched to the end: the five and five of the kit, the update gift's ten and ten, and three.
  const nlohmann::json state = nlohmann::json::parse(run.out);
  const auto& items = state["records"]["inventory_data"]["item_dict"];
  EXPECT_EQ(items["4"]["count"].get<int>() + items["5"]["count"].get<int>(), 33) << items.dump();
  const std::string shown = state["game"]["shown_windows"].dump();
  EXPECT_NE(shown.find("main_dialog_popup"), std::string::npos) << shown;

  Surface settings = LoadPng(Shot("settings"));
  Surface question = LoadPng(Shot("question"));
  Surface offer = LoadPng(Shot("offer"));
  Surface clip = LoadPng(Shot("clip"));
  Surface reward = LoadPng(Shot("reward"));
  ASSERT_TRUE(settings && question && offer && clip && reward) << IMG_GetError();

  // The settings window's parchment, and its reset button in the bottom row beside quitting.
  const SDL_Rect window = Canvas(400, 300, 1100, 600);
  EXPECT_GT(CountPixels(*settings, window, Parchment), window.w * window.h / 3);
  const SDL_Rect reset_button = Canvas(660, 880, 240, 70);
  EXPECT_GT(CountPixels(*settings, reset_button, ButtonGreen), reset_button.w * reset_button.h / 2);
  // The question covers the middle of the window with its own panel and two buttons; the sliders
  // it hides are gone from the picture.
  const SDL_Rect sliders = Canvas(640, 300, 700, 160);
  const auto slider_yellow = [](SDL_Color c) { return c.r > 180 && c.b < 130 && c.r > c.b + 90; };
  EXPECT_GT(CountPixels(*settings, sliders, slider_yellow), 2000);
  EXPECT_LT(CountPixels(*question, sliders, slider_yellow), 50);
  const SDL_Rect answers = Canvas(670, 670, 580, 90);
  EXPECT_GT(CountPixels(*question, answers, ButtonGreen), answers.w * answers.h / 3);

  // The clip darkens everything behind it: the HUD's green menu row fades.
  const SDL_Rect menu = MenuRow();
  const int menu_lit = CountPixels(*offer, menu, ButtonGreen);
  EXPECT_GT(menu_lit, menu.w * menu.h / 2);
  EXPECT_LT(CountPixels(*clip, menu, ButtonGreen), menu_lit / 10);
  // Two of its five seconds shown: the gauge is two fifths full.
  const SDL_Rect gauge = Canvas(560, 590, 800, 44);
  const int filled = CountColumns(*clip, gauge, GaugeYellow);
  EXPECT_NEAR(static_cast<double>(filled) / static_cast<double>(gauge.w), 0.4, 0.05) << filled;
  // Once it has run out the clip is gone and the menu row shows again, under the reward's message.
  EXPECT_EQ(CountColumns(*reward, gauge, GaugeYellow), 0);
  EXPECT_GT(CountPixels(*reward, menu, ButtonGreen), menu_lit * 9 / 10);
}

}  // namespace
