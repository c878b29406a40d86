// Checks the asset folder the build generated: every resource the game loads is there, is a
// picture (or sound) with content, and every animation table names pictures that exist.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assetgen/image.h"
#include "assetgen/mastering.h"
#include "assetgen/wav_file.h"

namespace assetgen {
namespace {

const std::filesystem::path kAssets = DOTORI_ASSET_DIR;

int OpaquePixels(const std::string& resource) {
  const Image image = LoadPng(kAssets / (resource + ".png"));
  int count = 0;
  for (const Rgba& pixel : image.Pixels()) count += pixel.a != 0 ? 1 : 0;
  return count;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

void ExpectPictures(const std::vector<std::string>& resources) {
  for (const std::string& resource : resources) {
    ASSERT_TRUE(std::filesystem::exists(kAssets / (resource + ".png"))) << resource;
    EXPECT_GT(OpaquePixels(resource), 20) << resource << " is (nearly) empty";
  }
}

void ExpectAnimation(const std::string& resource, const std::vector<std::string>& states) {
  const auto path = kAssets / (resource + ".anim.json");
  ASSERT_TRUE(std::filesystem::exists(path)) << resource;
  const nlohmann::json table = ReadJson(path);
  std::vector<std::string> names;
  for (const auto& state : table["states"]) {
    names.push_back(state["name"]);
    EXPECT_FALSE(state["frames"].empty()) << resource << " " << state["name"];
    for (const auto& frame : state["frames"]) {
      const std::string sprite = frame["sprite"];
      EXPECT_TRUE(std::filesystem::exists(kAssets / (sprite + ".png"))) << sprite;
    }
  }
  for (const std::string& state : states) {
    EXPECT_NE(std::find(names.begin(), names.end(), state), names.end()) << resource << " lacks " << state;
  }
}

TEST(GeneratedAssets, DemoSceneArt) {
  ExpectPictures({"Images/Demo/floor", "Images/Demo/floor_fill", "Images/Demo/platform",
                  "Images/Demo/background", "Images/Demo/trigger_zone"});
  ExpectAnimation("Images/Demo/hero", {"Idle", "Run", "Jump", "Attack"});
}

TEST(GeneratedAssets, InterfaceArtWithNineSliceBorders) {
  ExpectPictures({"Images/UI/panel", "Images/UI/button", "Images/UI/button_pressed", "Images/UI/slot",
                  "Images/UI/slider_track", "Images/UI/slider_fill", "Images/UI/slider_knob"});
  for (const char* resource : {"Images/UI/panel", "Images/UI/button", "Images/UI/slot", "Images/UI/slider_track"}) {
    const auto side = ReadJson(kAssets / (std::string(resource) + ".json"));
    ASSERT_EQ(side["slice"].size(), 4u) << resource;
    const Image image = LoadPng(kAssets / (std::string(resource) + ".png"));
    EXPECT_LT(side["slice"][0].get<int>() + side["slice"][2].get<int>(), image.Width()) << resource;
    EXPECT_LT(side["slice"][1].get<int>() + side["slice"][3].get<int>(), image.Height()) << resource;
  }
}

TEST(GeneratedAssets, OneSoundPerPurposeShortAndNearFullScale) {
  for (const char* name : {"weapon", "jump", "pick", "pop_open", "pop_close", "click", "levelup", "equip_on",
                           "equip_off", "purchase", "upgrade_success", "upgrade_fail", "cube_upgrade", "cube_rankup",
                           "buff", "hit", "revive"}) {
    const auto path = kAssets / "Sound" / (std::string(name) + ".wav");
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    const WavData wav = ReadWav(path);
    EXPECT_EQ(wav.channels, 1) << name;
    const double seconds = static_cast<double>(wav.samples.size()) / wav.sample_rate;
    EXPECT_GT(seconds, 0.02) << name;
    EXPECT_LT(seconds, 2.5) << name;
    EXPECT_NEAR(20.0 * std::log10(PeakLevel(wav.samples)), -1.0, 0.2) << name;
    EXPECT_GT(20.0 * std::log10(RmsLevel(wav.samples)), -25.0) << name;
  }
}

TEST(GeneratedAssets, FiveTunesLongEnoughStereoUnclippedAndEvenlyLoud) {
  for (const char* name : {"bgm01", "bgm02", "bgm03", "bgm04", "bgm_boss"}) {
    const auto path = kAssets / "Music" / (std::string(name) + ".wav");
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    const WavData wav = ReadWav(path);
    EXPECT_EQ(wav.channels, 2) << name;
    EXPECT_GE(static_cast<double>(wav.samples.size() / 2) / wav.sample_rate, 30.0) << name;
    EXPECT_LT(PeakLevel(wav.samples), 0.95) << name;
    const double rms_db = 20.0 * std::log10(RmsLevel(wav.samples));
    EXPECT_GT(rms_db, -18.0) << name;
    EXPECT_LT(rms_db, -13.0) << name;
  }
}

}  // namespace
}  // namespace assetgen
