// Sprites meant to be crisp pixel art: the characters of the map (monsters, the boss, the
// time-attack target), coins, item and skill icons, the UI pieces, damage digits and rebirth
// badges. Each pixel is either clear or as opaque as the rest of its sprite, and a sprite drawn bigger than its
// art is a whole-number enlargement of it, never a fractional scale of the drawing.
//
// Not held to it: effects, which fade and glow; the character's sheet and the equipment icons,
// whose skill trails and glowing blades are translucent by design.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/image.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = DOTORI_ASSET_DIR;

const std::vector<std::string> kCrispFamilies = {
    "Mob/", "Boss/", "TimeAttack/", "Images/Money/", "Images/Item/", "Images/Skill/", "Images/UI/",
    "Damage Skin/", "Rebirth Icon/"};

// Sprites whose art is enlarged, and by how much: the boss goblin stands taller than its kin.
struct Enlarged {
  std::string family;
  int scale;
};
const std::vector<Enlarged> kEnlarged = {{"Mob/mob15/", 2}};

std::vector<std::string> PicturesOf(const std::string& family) {
  std::vector<std::string> found;
  const fs::path folder = kAssets / family;
  if (!fs::is_directory(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".png") found.push_back(fs::relative(entry.path(), kAssets).string());
  }
  return found;
}

// The first visible pixel less opaque than the sprite's most opaque one, as "x,y alpha", or ""
// when there is none. A sprite may fade as a whole (a dying mob does), but its edges are never
// softer than its body.
std::string FirstHalfTone(const Image& image) {
  int body = 0;
  for (const Rgba& pixel : image.Pixels()) body = std::max<int>(body, pixel.a);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const int a = image.At(x, y).a;
      if (a != 0 && a != body) return std::to_string(x) + "," + std::to_string(y) + " alpha " + std::to_string(a);
    }
  }
  return "";
}

// The first scale x scale block, counted from the top left, that is not one colour.
std::string FirstMixedBlock(const Image& image, int scale) {
  if (image.Width() % scale != 0 || image.Height() % scale != 0) return "size not a multiple of " + std::to_string(scale);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Rgba corner = image.At(x - x % scale, y - y % scale);
      const Rgba here = image.At(x, y);
      if (here.r != corner.r || here.g != corner.g || here.b != corner.b || here.a != corner.a) {
        return "block at " + std::to_string(x - x % scale) + "," + std::to_string(y - y % scale);
      }
    }
  }
  return "";
}

TEST(CrispArtTest, SpritesMeantToBeCrispHaveNoHalfTonePixels) {
  int checked = 0;
  for (const std::string& family : kCrispFamilies) {
    const std::vector<std::string> pictures = PicturesOf(family);
    EXPECT_FALSE(pictures.empty()) << family << " has no pictures";
    for (const std::string& picture : pictures) {
      EXPECT_EQ(FirstHalfTone(LoadPng(kAssets / picture)), "") << picture;
      ++checked;
    }
  }
  EXPECT_GT(checked, 300);
}

TEST(CrispArtTest, EnlargedSpritesAreWholePixelEnlargementsOfTheirArt) {
  for (const Enlarged& enlarged : kEnlarged) {
    const std::vector<std::string> pictures = PicturesOf(enlarged.family);
    EXPECT_FALSE(pictures.empty()) << enlarged.family;
    for (const std::string& picture : pictures) {
      EXPECT_EQ(FirstMixedBlock(LoadPng(kAssets / picture), enlarged.scale), "") << picture;
    }
  }
}

}  // namespace
}  // namespace assetgen
