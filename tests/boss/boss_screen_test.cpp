// Boss fights drawn in a real SDL window under a virtual display, over the real save database:
// a chaos-mode boss in its second phase with its minions, a falling obstacle and its HP gauge, and
// the floor after an impossible-mode kill covered in its rewards. Each picture is written to the
// build's tests/boss/screens folder to be looked at, and checked where the camera says things are.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "boss/boss_controller.h"
#include "boss/boss_names.h"
#include "data/data_manager.h"
#include "field/drop_names.h"
#include "field/field_names.h"
#include "persistence/save_storage.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/device_services.h"
#include "platform/input/input.h"
#include "platform/input/null_device_services.h"
#include "platform/render/camera2d.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "scene/boss_paths.h"
#include "scene/main_scene.h"
#include "scene/main_scene_paths.h"
#include "shell/build_config.h"
#include "shell/game_manager.h"
#include "support/drawn_window.h"
#include "support/global_state.h"

namespace dotori {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFloorTop = -3.8f;

// One drawn frame's pixels, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;

  Color At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Pixels of the box (clipped to the picture) that the predicate picks.
  int Count(float left, float top, float right, float bottom, const std::function<bool(Color)>& pick) const {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(top)); y < std::min(height, static_cast<int>(bottom)); ++y) {
      for (int x = std::max(0, static_cast<int>(left)); x < std::min(width, static_cast<int>(right)); ++x) {
        n += pick(At(x, y)) ? 1 : 0;
      }
    }
    return n;
  }
};

int Distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
std::function<bool(Color)> Near(Color colour) {
  return [colour](Color c) { return Distance(c, colour) < 40; };
}

class BossScreenTest : public ::testing::Test {
 protected:
  test_support::FreshGlobalState fresh_state_;

  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    engine::Time::ResetForTests();
    engine::Input::Reset();
    engine::Random::Seed(17);
    std::string error;
    ASSERT_TRUE(test_support::OpenDrawnWindow(kWidth, kHeight, DOTORI_ASSET_DIR, window_, device_, error)) << error;
    engine::AudioDevice::Install(std::make_shared<engine::NullAudioDevice>(DOTORI_ASSET_DIR));
    engine::DeviceServices::Install(std::make_shared<engine::NullDeviceServices>(build_config::OutboundLinks()));
    std::string pattern =
        (fs::temp_directory_path() / ("dotori-boss-screen-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    data_dir_ = pattern;
    ASSERT_TRUE(SaveStorage::OpenDatabase(data_dir_));
    app::RegisterScenes();
    fs::create_directories(DOTORI_SCREENS);
  }
  void TearDown() override {
    scene_.reset();
    SaveStorage::Close();
    engine::AudioDevice::Install(nullptr);
    engine::DeviceServices::Install(nullptr);
    engine::Graphics::Uninstall();
    device_.reset();
    window_.reset();
    std::error_code ignored;
    fs::remove_all(data_dir_, ignored);
  }

  // The boss map of `mode` a moment before the boss comes out, with a character that nothing
  // there can kill.
  void Enter(int mode) {
    GameManager::boss_mode = true;
    GameManager::boss_index = mode;
    scene_ = std::make_unique<engine::Scene>();
    if (!scene_->Load(kMainScene)) throw std::runtime_error("the main scene did not load");
    // A first launch: the tutorial (which stops the world behind it) and, later, the update gift.
    RunFor(0.5f);
    Click(std::string(paths::kPopups) + "/" + paths::kTutorialPopup + "/" + paths::kCloseButton);
    RunFor(5.0f);
    Click(std::string(paths::kDialogs) + "/" + paths::kUpdateDialog + "/" + paths::kOkButton);
    PlayerData& player = DataManager::instance->player_data;
    player.total_hp = 999999999;
    player.current_hp = 999999999;
    player.defense_power = 999999999;
  }
  // The boss, out for a second, past its first hit term.
  BossController& Out() {
    RunFor(2.5f);
    BossController* boss = Boss();
    if (boss == nullptr) throw std::runtime_error("no boss came out");
    return *boss;
  }
  BossController& Fight(int mode) {
    Enter(mode);
    return Out();
  }
  BossController* Boss() { return Find(field_names::kMobFolder)->GetComponentInChildren<BossController>(); }
  GameObject* Find(std::string_view path) { return scene_->Find(path); }
  void Click(const std::string& path) {
    GameObject* button = Find(path);
    if (button == nullptr || !button->activeInHierarchy()) throw std::runtime_error(path + " is not shown");
    button->GetComponent<engine::Button>()->onClick.Invoke();
  }

  void Frame() {
    engine::Input::BeginFrame();
    scene_->Tick(kFrame);
  }
  void RunFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Frame();
  }

  // Draws the frame as the window build does, keeps its pixels and writes them to `name`.
  Picture Draw(const std::string& name) {
    auto& renderer = scene_->Service<engine::RenderSystem>();
    device_->BeginFrame(renderer.ClearColor());
    renderer.Draw(*device_);
    Picture picture;
    picture.width = device_->OutputWidth();
    picture.height = device_->OutputHeight();
    picture.pixels = device_->ReadPixels({0, 0, picture.width, picture.height});
    EXPECT_TRUE(device_->SaveScreenshot((fs::path(DOTORI_SCREENS) / name).string())) << name;
    device_->EndFrame();
    EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width * picture.height));
    return picture;
  }
  // Where a world point is drawn, by the camera that draws.
  Vec2 OnScreen(Vec2 world) {
    const engine::Camera2D* camera = scene_->Service<engine::RenderSystem>().ActiveCamera();
    return camera->View(device_->OutputWidth(), device_->OutputHeight()).ToOutput(world);
  }
  const GameObject& Camera() { return scene_->Service<engine::RenderSystem>().ActiveCamera()->gameObject(); }
  float PixelsPerUnit() {
    const engine::Camera2D* camera = scene_->Service<engine::RenderSystem>().ActiveCamera();
    return camera->View(device_->OutputWidth(), device_->OutputHeight()).PixelsPerUnit();
  }
  // Pixels near `colour` in a box of `size` world units standing on `feet`.
  int Near(const Picture& picture, Vec2 feet, Vec2 size, Color colour) {
    const Vec2 bottom = OnScreen(feet);
    const float ppu = PixelsPerUnit();
    return picture.Count(bottom.x - size.x * ppu * 0.5f, bottom.y - size.y * ppu, bottom.x + size.x * ppu * 0.5f,
                         bottom.y, dotori::Near(colour));
  }

 private:
  std::unique_ptr<engine::SdlWindow> window_;
  std::shared_ptr<engine::SdlRenderDevice> device_;
  std::unique_ptr<engine::Scene> scene_;
  fs::path data_dir_;
};

TEST_F(BossScreenTest, PhaseTwoShowsTheChaosBossItsMinionsAFallingObstacleAndTheGauge) {
  BossController& boss = Fight(3);
  const engine::ObjectRef boss_ref = boss.gameObject().Ref();
  // Half its HP in one blow, as the gauge hears it.
  boss.HitDamage({BossController::boss_hp[3] / 2, 0, true, 0.5f});
  // Until a wave stands beside the boss and an obstacle is halfway down the sky.
  const GameObject& obstacles = *Find(boss_names::kObstacleFolder);
  const GameObject* falling = nullptr;
  std::size_t minions = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    Frame();
    ASSERT_NE(boss_ref.Get(), nullptr) << "the boss is still there";
    minions = Find(field_names::kMobFolder)->ChildCount() - 1;
    falling = nullptr;
    for (std::size_t k = 0; k < obstacles.ChildCount(); ++k) {
      const GameObject& obstacle = obstacles.Child(k);
      const Vec2 at = obstacle.position();
      const float screen_x = OnScreen(at).x / static_cast<float>(kWidth);
      if (at.y < 1.5f && at.y > -1.0f && screen_x > 0.05f && screen_x < 0.65f) falling = &obstacle;
    }
    // With the boss clear of the on-screen controls on the right.
    const float boss_x = OnScreen(boss.gameObject().position()).x / static_cast<float>(kWidth);
    if (minions >= 3 && falling != nullptr && i > 60 && boss_x > 0.3f && boss_x < 0.6f) break;
  }
  ASSERT_EQ(boss.boss_phase, 2);
  ASSERT_GE(minions, 3u) << "a wave of three";
  ASSERT_NE(falling, nullptr) << "an obstacle on its way down";
  const Vec2 obstacle_at = falling->position();
  const std::string obstacle_name = falling->name();
  const Picture picture = Draw("boss_phase2.png");

  // The chaos lord's blue-grey skin and dark armour where the boss stands.
  const Vec2 feet = boss.gameObject().position() - Vec2{0.0f, boss_names::kBossBody.y * 0.5f};
  EXPECT_GT(Near(picture, feet, {4.0f, 4.5f}, {0x56, 0x68, 0x8e, 255}), 150) << "the chaos lord's skin";
  EXPECT_GT(Near(picture, feet, {4.0f, 4.5f}, {0x3c, 0x34, 0x46, 255}), 100) << "and its armour";
  // The obstacle's own colour around it: the rock grey, the bell gold, the bomb black.
  const std::map<std::string, Color> obstacle_colour{
      {"obstacle01", {0x8a, 0x84, 0x90, 255}}, {"obstacle02", {0xf0, 0xc6, 0x40, 255}},
      {"obstacle03", {0x34, 0x30, 0x3a, 255}}};
  EXPECT_GT(Near(picture, obstacle_at - Vec2{0.0f, 0.6f}, {1.2f, 1.2f}, obstacle_colour.at(obstacle_name)), 60)
      << obstacle_name << " at " << obstacle_at.x << "," << obstacle_at.y;

  // The gauge's fill runs across half its width, as the boss's HP says.
  GameObject& fill = *Find(std::string(paths::kHud) + "/" + boss_paths::kBossGage + "/" + paths::kGageFill);
  ASSERT_TRUE(fill.activeInHierarchy());
  EXPECT_FLOAT_EQ(fill.GetComponent<engine::Image>()->fill_amount(), 0.5f);
  const engine::RectF area = fill.GetComponent<engine::UiRect>()->CanvasRect();
  const float scale = static_cast<float>(picture.width) / 1920.0f;
  const float middle = (area.y + area.h * 0.5f) * scale;
  const int purple = picture.Count(area.x * scale, middle - 1.0f, (area.x + area.w) * scale, middle + 1.0f,
                                   dotori::Near({168, 60, 196, 255})) /
                     2;
  EXPECT_NEAR(purple, area.w * scale * 0.5f, 6.0f);
}

TEST_F(BossScreenTest, TheFloorAfterAnImpossibleModeKillIsCoveredInItsRewards) {
  Enter(4);
  const auto blue = [](Color c) { return c.b > 200 && c.r < 110 && c.g > 110 && c.g < 170; };
  const auto floor_band = [this](const Picture& p, const std::function<bool(Color)>& pick) {
    const float top = OnScreen({0.0f, kFloorTop + 1.0f}).y;
    const float bottom = OnScreen({0.0f, kFloorTop - 0.3f}).y;
    return p.Count(0.0f, top, static_cast<float>(p.width), bottom, pick);
  };
  BossController& boss = Out();
  // The character watches from a few steps away, so what it would pick up stays on the floor for
  // the picture, and the camera follows it there; the boss waits out of sight meanwhile, so the
  // first picture is the bare floor.
  boss.gameObject().SetActive(false);
  const GameObject& player = *Find(field_names::kPlayer);
  Find(field_names::kPlayer)->SetPosition({3.5f, kFloorTop + 0.6f});
  for (int i = 0; i < 10 * 60 && (i < 60 || std::abs(Camera().position().x - player.position().x) > 0.002f); ++i) {
    Frame();
  }
  const Picture before = Draw("boss_kill_before.png");
  const Vec2 camera_before = Camera().position();
  // The boss dies to the character's left, where no on-screen control covers the floor.
  boss.gameObject().SetActive(true);
  boss.gameObject().SetPosition({-2.5f, boss.gameObject().position().y});
  // The rewards' draws start from a seed of their own, whatever the start-up drew before them.
  engine::Random::Seed(17);
  boss.HitDamage({BossController::boss_hp[4], 0, true, 0.5f});
  Frame();
  const std::size_t drops = Find(drop_names::kDropFolder)->ChildCount();
  EXPECT_GE(drops, 300u) << "at least 300 piles of gold and the potions";
  RunFor(0.3f);
  Draw("boss_kill_thrown.png");
  RunFor(4.0f);
  const Picture after = Draw("boss_kill_floor.png");

  // Where they came to rest: on the floor, and most of them in view.
  const GameObject& folder = *Find(drop_names::kDropFolder);
  std::size_t on_floor = 0;
  std::size_t in_view = 0;
  for (std::size_t i = 0; i < folder.ChildCount(); ++i) {
    const Vec2 at = folder.Child(i).position();
    on_floor += at.y > kFloorTop - 0.2f && at.y < kFloorTop + 1.0f ? 1 : 0;
    const Vec2 screen = OnScreen(at);
    in_view += screen.x >= 0.0f && screen.x < static_cast<float>(after.width) ? 1 : 0;
  }
  EXPECT_GE(on_floor * 10, folder.ChildCount() * 9) << on_floor << " of " << folder.ChildCount() << " on the floor";
  EXPECT_GE(in_view * 2, folder.ChildCount()) << in_view << " of " << folder.ChildCount() << " in view";
  // The same view as before, so what changed on the floor is what fell on it.
  ASSERT_NEAR(Camera().position().x, camera_before.x, 0.005f);
  ASSERT_NEAR(Camera().position().y, camera_before.y, 0.005f);
  // Along the floor where it was bare, a stretch of drops at least four units long, blue potions
  // among them.
  const float top = OnScreen({0.0f, kFloorTop + 0.5f}).y;
  const float floor = OnScreen({0.0f, kFloorTop}).y;
  int covered = 0;
  for (int x = 0; x < after.width; ++x) {
    bool changed = false;
    for (int y = static_cast<int>(top); y < static_cast<int>(floor) && !changed; ++y) {
      changed = Distance(after.At(x, y), before.At(x, y)) > 80;
    }
    covered += changed ? 1 : 0;
  }
  RecordProperty("floor_columns_covered", covered);
  EXPECT_GT(static_cast<float>(covered), 4.0f * PixelsPerUnit()) << covered << " columns";
  const int blue_before = floor_band(before, blue);
  const int blue_after = floor_band(after, blue);
  EXPECT_GT(blue_after, blue_before + 150) << "blue potions on the floor";
}

}  // namespace
}  // namespace dotori
