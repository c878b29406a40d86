// The seven active skills cast in the real window under a virtual display: a save prepared by
// the game's own code puts them on the skill buttons, keys 1 to 3 cast them, and a screenshot
// of each cast shows its own colour over the ground ahead of the character.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "data/data_manager.h"
#include "field/field_framing.h"
#include "field/field_layout.h"
#include "persistence/prefs_database.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/scene.h"
#include "platform/input/device_services.h"
#include "platform/input/null_device_services.h"
#include "platform/render/camera2d.h"
#include "platform/render/canvas_mapping.h"
#include "platform/render/world_view.h"
#include "platform/ui/button.h"
#include "scene/main_scene.h"
#include "scene/main_scene_paths.h"
#include "support/screen_support.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"
#include "support/global_state.h"
#include "support/returning_player_save.h"
#include "support/temp_folder.h"

namespace dotori::screen_test {
namespace {

namespace fs = std::filesystem;

using screen_support::Surface;

Surface Load(const fs::path& path) { return screen_support::LoadRgba(path.string()); }

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const SDL_Surface& s, int x, int y) {
  const SDL_Color c = screen_support::PixelAt(s, x, y);
  return {c.r, c.g, c.b};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The colour each skill's effect is drawn in, skills 1 to 7.
constexpr std::array<Rgb, 7> kSkillColours{{
    {90, 180, 255},   // blue sweep
    {255, 194, 122},  // orange whirlwind
    {168, 255, 90},   // lime stabs
    {200, 150, 255},  // purple shock wave
    {143, 243, 255},  // cyan flurry
    {255, 106, 90},   // red lance
    {255, 240, 170},  // golden flash
}};

// Of the bright pixels the cast changed against the shot before it, how many lie nearest to
// each skill's colour.
std::array<int, 7> ColourVotes(const SDL_Surface& before, const SDL_Surface& cast, SDL_Rect r) {
  std::array<int, 7> votes{};
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      // The effects are bright; the hills, the grass and the goblins are not, so a mob walking
      // by or the camera following a knocked-back character does not count. White (the glints
      // every effect has, the sky's clouds) tells no skill from another.
      const Rgb now = PixelAt(cast, x, y);
      if (std::max({now.r, now.g, now.b}) < 220 || std::min({now.r, now.g, now.b}) > 200) continue;
      if (Distance(now, PixelAt(before, x, y)) < 90) continue;
      std::size_t best = 0;
      for (std::size_t k = 1; k < kSkillColours.size(); ++k) {
        if (Distance(now, kSkillColours[k]) < Distance(now, kSkillColours[best])) best = k;
      }
      if (Distance(now, kSkillColours[best]) < 110) ++votes[best];
    }
  }
  return votes;
}

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// The ground ahead of the character (it faces left at the start) and round it, in world units
// from its root: the casts reach forward, a little behind and above its head.
constexpr float kAhead = 6.0f;
constexpr float kBehind = 3.0f;
constexpr float kAbove = 2.6f;
constexpr float kBelow = field_layout::kCharacterHalfHeight + 0.5f;

// That ground in the window's pixels, where the camera of the moment draws it, kept between the
// HUD's strips so no button's picture or cool-down counts.
SDL_Rect AheadOfCharacter(const nlohmann::json& view) {
  const engine::Vec2 camera{view["camera"]["x"].get<float>(), view["camera"]["y"].get<float>()};
  const engine::Vec2 player{view["player"]["x"].get<float>(), view["player"]["y"].get<float>()};
  const engine::WorldView world(camera, engine::Camera2D::kDefaultHalfHeight, kWindowWidth, kWindowHeight);
  const engine::Vec2 top_left = world.ToOutput({player.x - kAhead, player.y + kAbove});
  const engine::Vec2 bottom_right = world.ToOutput({player.x + kBehind, player.y - kBelow});
  const engine::CanvasMapping canvas(kWindowWidth, kWindowHeight);
  const float hud_top = canvas.ToOutput(engine::Vec2{0.0f, field_framing::kHudTopRows}).y;
  const float hud_bottom =
      canvas.ToOutput(engine::Vec2{0.0f, engine::CanvasMapping::kCanvasHeight - field_framing::kHudBottomRows}).y;
  const int left = std::max(0, static_cast<int>(top_left.x));
  const int right = std::min(kWindowWidth, static_cast<int>(bottom_right.x));
  const int top = static_cast<int>(std::max(hud_top, top_left.y));
  const int bottom = static_cast<int>(std::min(hud_bottom, bottom_right.y));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The "view" section of each state dump the run printed, in order.
std::vector<nlohmann::json> Views(const std::string& out) {
  std::vector<nlohmann::json> views;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t start = out.find('{', at);
    if (start == std::string::npos) break;
    const std::size_t end = out.find("\n}\n", start);
    if (end == std::string::npos) break;
    views.push_back(nlohmann::json::parse(out.substr(start, end + 2 - start))["view"]);
    at = end + 3;
  }
  return views;
}

class SkillCastScreenTest : public ::testing::Test {
 protected:
  // A returning player with the given skill codes on buttons 1 to 3 and HP to pay for them.
  void PrepareSave(const fs::path& data, std::array<int, 3> codes) {
    test_support::PrepareReturningPlayerSave(data, [codes] {
      PrefsDatabase& prefs = *PrefsDatabase::instance;
      prefs.use_skill01 = codes[0];
      prefs.use_skill02 = codes[1];
      prefs.use_skill03 = codes[2];
    });
  }

  // Casts the buttons' skills one after another, waiting out the cool-down between them, with a
  // shot just before each and one while its effect shows, and where the camera and the
  // character were at that moment.
  int CastAll(const fs::path& data, int buttons, int first_skill) {
    std::string script = "wait 4\n";
    for (int b = 1; b <= buttons; ++b) {
      const std::string n = std::to_string(first_skill + b - 1);
      script += "screenshot " + Shot("before" + n).string() + "\npress " + std::to_string(b) + "\nwait " +
                CastMoment(first_skill + b - 1) + "\nscreenshot " + Shot("cast" + n).string() + "\ndump\nwait 3.2\n";
    }
    const fs::path script_path = folder_.path() / ("cast" + std::to_string(first_skill) + ".script");
    std::ofstream(script_path) << script;
    const std::string command = std::string(DOTORI_EXECUTABLE) + " --seed 5 --width " + std::to_string(kWindowWidth) +
                                " --height " + std::to_string(kWindowHeight) + " --data-dir " + data.string() +
                                " --script " + script_path.string() + " 2>/dev/null";
    const screen_support::RunResult run = screen_support::RunCommand(command);
    for (nlohmann::json& view : Views(run.out)) views_.push_back(std::move(view));
    return run.exit_code;
  }
  // When each effect is at its fullest, counted from the key press.
  static std::string CastMoment(int skill) {
    static constexpr std::array<const char*, 7> kMoments{"0.3", "0.35", "0.5", "0.45", "0.6", "0.6", "0.45"};
    return kMoments[static_cast<std::size_t>(skill - 1)];
  }
  fs::path Shot(const std::string& name) const { return folder_.path() / (name + ".png"); }

  test_support::FreshGlobalState fresh_;
  test_support::TempFolder folder_;
  // One per cast, skills 1 to 7.
  std::vector<nlohmann::json> views_;
};

TEST_F(SkillCastScreenTest, EachSkillShowsItsOwnEffectInItsOwnColour) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  // Seven skills on three buttons: three runs, so the HP pays for every cast.
  struct Run {
    std::array<int, 3> codes;
    int buttons;
    int first_skill;
  };
  const std::vector<Run> runs{{{9, 10, 11}, 3, 1}, {{12, 13, 14}, 3, 4}, {{15, -1, -1}, 1, 7}};
  for (const Run& run : runs) {
    const fs::path data = folder_.path() / ("data" + std::to_string(run.first_skill));
    PrepareSave(data, run.codes);
    ASSERT_EQ(CastAll(data, run.buttons, run.first_skill), 0) << "run from skill " << run.first_skill;
  }

  ASSERT_EQ(views_.size(), 7u);
  for (int skill = 1; skill <= 7; ++skill) {
    const std::string n = std::to_string(skill);
    Surface before = Load(Shot("before" + n));
    Surface cast = Load(Shot("cast" + n));
    ASSERT_TRUE(before && cast) << "skill " << skill << ": " << IMG_GetError();
    std::error_code ignored;
    fs::copy_file(Shot("cast" + n), fs::path(DOTORI_BINARY_DIR) / ("skill_cast_" + n + ".png"),
                  fs::copy_options::overwrite_existing, ignored);
    const SDL_Rect world = AheadOfCharacter(views_[static_cast<std::size_t>(skill - 1)]);
    ASSERT_GT(world.w * world.h, 0) << "skill " << skill << ": the character is out of view";
    const std::array<int, 7> votes = ColourVotes(*before, *cast, world);
    std::string shown;
    for (const int v : votes) shown += std::to_string(v) + " ";
    std::printf("skill %d colour votes over %d,%d %dx%d: %s\n", skill, world.x, world.y, world.w, world.h,
                shown.c_str());
    const auto own = static_cast<std::size_t>(skill - 1);
    EXPECT_GT(votes[own], 1500) << "skill " << skill << " shows too little of its colour";
    for (std::size_t k = 0; k < votes.size(); ++k) {
      if (k == own) continue;
      EXPECT_GT(votes[own], 2 * votes[k]) << "skill " << skill << " looks like skill " << k + 1;
    }
  }
}

}  // namespace
}  // namespace dotori::screen_test
