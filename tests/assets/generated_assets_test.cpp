// Checks the asset folder the build generated: every resource the game loads is there, is a
// picture (or sound) with content, and every animation table names pictures that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assetgen/image.h"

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

}  // namespace
}  // namespace assetgen
