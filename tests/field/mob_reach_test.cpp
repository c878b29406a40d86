// The camera's framing leaves each walkway the height a mob draws over its feet: every kind's body,
// its HP bar and the ink of every picture of its animation stay under that height.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "field/field_framing.h"
#include "mob_fixture.h"
#include "platform/physics/capsule_collider_2d.h"

namespace dotori::mob_test {
namespace {

namespace fs = std::filesystem;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Units from a picture's pivot up to its highest pixel with any opacity; -1 for a blank picture.
float InkAbovePivot(const fs::path& png) {
  std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_Load(png.c_str()));
  EXPECT_TRUE(loaded) << png << ": " << IMG_GetError();
  if (!loaded) return -1.0f;
  std::unique_ptr<SDL_Surface, SurfaceFree> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  const nlohmann::json side = nlohmann::json::parse(std::ifstream(fs::path(png).replace_extension(".json")));
  const float ppu = side.at("ppu").get<float>();
  const float pivot_y = side.at("pivot").at(1).get<float>();  // from the bottom
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] != 0) return (static_cast<float>(rgba->h - y) - pivot_y * static_cast<float>(rgba->h)) / ppu;
    }
  }
  return -1.0f;
}

class MobReachTest : public MobTest, public ::testing::WithParamInterface<int> {};

TEST_P(MobReachTest, EverythingAMobDrawsStaysUnderTheFramedReach) {
  const int kind = GetParam();
  BuildField(kind);
  GameObject& mob = Spawn();
  const float body = mob.GetComponent<engine::CapsuleCollider2D>()->size().y;
  // The root sits mid-body; the feet are half the body below it.
  const float bar_top = HpBarOf(mob).localPosition().y + body * 0.5f + 4.0f / 32.0f * 0.5f;
  EXPECT_LE(body, field_framing::kMobReach);
  EXPECT_LE(bar_top, field_framing::kMobReach);

  const fs::path folder = fs::path(DOTORI_ASSET_DIR) / MobRespawn::MobTemplatePath(kind);
  ASSERT_TRUE(fs::is_directory(folder)) << "no generated art in " << folder;
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".png") continue;
    ++pictures;
    EXPECT_LE(InkAbovePivot(entry.path()), field_framing::kMobReach) << entry.path();
  }
  EXPECT_GT(pictures, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MobReachTest, ::testing::Range(1, kMobKindCount + 1));

}  // namespace
}  // namespace dotori::mob_test
