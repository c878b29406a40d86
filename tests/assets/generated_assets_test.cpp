// Checks the asset folder the build generated: every resource the game loads is there, is a
// picture (or sound) with content, and every animation table names pictures that exist.
#include <gtest/gtest.h>

#include <algorithm>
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

// The build passes the folder in as a macro. Resource names below are relative to it and carry no
// extension.
const std::filesystem::path kAssets = DOTORI_ASSET_DIR;

// Counts every pixel that is not fully clear, so translucent ones count as well.
int OpaquePixels(const std::string& resource) {
  const Image image = LoadPng(kAssets / (resource + ".png"));
  int count = 0;
  for (const Rgba& pixel : image.Pixels()) count += pixel.a != 0 ? 1 : 0;
  return count;
}

// A file that cannot be opened gives an empty stream, on which parse throws, and that fails the
// calling test.
nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

// The ASSERT leaves only this function: a missing picture ends the check of its own list, before
// LoadPng is tried on it, while the calling test carries on. A picture needs at least 21 visible
// pixels to pass.
void ExpectPictures(const std::vector<std::string>& resources) {
  for (const std::string& resource : resources) {
    ASSERT_TRUE(std::filesystem::exists(kAssets / (resource + ".png"))) << resource;
    EXPECT_GT(OpaquePixels(resource), 20) << resource << " is (nearly) empty";
  }
}

// Works one way only: each state asked for must be in the table, but the table may hold more. The
// frames of those extra states are checked too, since the loop runs over the table and not over
// the list.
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

// Pads with zeros to four digits, so 7 becomes "0007" and 5001 stays as it is. The min keeps the
// unsigned subtraction from wrapping round when the number is longer than four digits.
std::string Code4(int code) {
  std::string text = std::to_string(code);
  return std::string(4 - std::min<std::size_t>(4, text.size()), '0') + text;
}

// The item catalog's codes, and the equipment catalog's codes by type name.
const std::vector<int> kItemCodes = {1,    2,    3,    4,    5,    1001, 1002, 1003, 1004, 1005, 1006,
                                     1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017,
                                     2001, 2002, 2003, 2004, 2005, 3001, 3002, 3003, 3004};
// The type name is also the folder name in the picture paths. The lists hold 29, 5, 10 and 20
// codes, 64 in all, and use each code from 5001 to 5064 once.
const std::vector<std::pair<std::string, std::vector<int>>> kEquipCodes = {
    {"Weapon", {5001, 5004, 5005, 5006, 5007, 5008, 5033, 5034, 5035, 5036, 5037, 5038, 5039, 5040, 5041,
                5042, 5043, 5044, 5045, 5046, 5047, 5048, 5049, 5050, 5051, 5061, 5062, 5063, 5064}},
    {"Shield", {5003, 5052, 5058, 5059, 5060}},
    {"Ring", {5009, 5010, 5011, 5012, 5013, 5014, 5015, 5016, 5017, 5018}},
    {"Head", {5002, 5019, 5020, 5021, 5022, 5023, 5024, 5025, 5026, 5027, 5028, 5029, 5030, 5031, 5032,
              5053, 5054, 5055, 5056, 5057}},
};

TEST(GeneratedAssets, EveryItemHasItsPictureAndTheEmptyPotionSlotToo) {
  std::vector<std::string> resources{"Images/Item/0000"};
  for (const int code : kItemCodes) resources.push_back("Images/Item/" + Code4(code));
  // The 31 catalog codes and the empty slot 0000. The fixed number catches a code dropped from the
  // list, which would otherwise just go unchecked.
  EXPECT_EQ(resources.size(), 32u);
  ExpectPictures(resources);
}

TEST(GeneratedAssets, EveryPieceOfEquipmentHasAnIconAndWornPiecesAPictureOnTheCharacter) {
  std::size_t count = 0;
  for (const auto& [type, codes] : kEquipCodes) {
    for (const int code : codes) {
      // One name per call, so that a missing icon does not keep the pieces after it from being
      // checked. Rings have an icon but no picture on the character.
      ExpectPictures({"Images/Equip/" + type + "/" + Code4(code)});
      if (type != "Ring") ExpectPictures({"Items/Equip/" + type + "/" + Code4(code)});
      ++count;
    }
  }
  EXPECT_EQ(count, 64u);
}

// Items and equipment go into one pool, so an item may not look like a piece of equipment either.
// Each of the 95 icons is compared with all before it, 95 * 94 / 2 = 4465 comparisons.
TEST(GeneratedAssets, IconsOfDifferentThingsDiffer) {
  // Shared drawings with different colours or marks must still give each piece its own picture.
  std::vector<std::vector<Rgba>> seen;
  const auto check = [&seen](const std::string& resource) {
    const Image image = LoadPng(kAssets / (resource + ".png"));
    for (const auto& other : seen) EXPECT_NE(image.Pixels(), other) << resource << " repeats a picture";
    seen.push_back(image.Pixels());
  };
  for (const int code : kItemCodes) check("Images/Item/" + Code4(code));
  for (const auto& [type, codes] : kEquipCodes) {
    for (const int code : codes) check("Images/Equip/" + type + "/" + Code4(code));
  }
}

TEST(GeneratedAssets, CoinsMobsAndEffects) {
  ExpectPictures({"Images/Money/money1", "Images/Money/money2", "Images/Money/money3", "Images/Money/money4",
                  "Images/Money/money5"});
  // Numbers below 10 get a leading zero, so the names run from mob01 to mob15. Every mob table
  // must also declare is_run, whether or not a transition uses it.
  for (int kind = 1; kind <= 15; ++kind) {
    const std::string path = std::string("Mob/mob") + (kind < 10 ? "0" : "") + std::to_string(kind);
    ExpectAnimation(path, {"Idle", "Run", "Hit", "Die"});
    const nlohmann::json table = ReadJson(kAssets / (path + ".anim.json"));
    EXPECT_TRUE(table["parameters"].contains("is_run")) << path;
  }
  for (int type = 0; type <= 10; ++type) {
    ExpectAnimation(std::string("Effect/skill_effect") + (type < 10 ? "0" : "") + std::to_string(type), {"Play"});
  }
  for (int n = 1; n <= 4; ++n) ExpectAnimation("Effect/effect0" + std::to_string(n), {"Play"});
}

TEST(GeneratedAssets, PlayerHasEveryStateWithItsAttackAreasAndAnchors) {
  ExpectAnimation("Player/player", {"Idle", "Run", "Jump", "Sit", "Attack", "Skill01", "Skill02", "Skill03", "Skill04",
                                    "Skill05", "Skill06", "Skill07", "Die"});
  const nlohmann::json table = ReadJson(kAssets / "Player/player.anim.json");
  for (const char* parameter : {"is_run", "is_sit", "is_ground"}) {
    EXPECT_TRUE(table["parameters"].contains(parameter)) << parameter;
  }
  // The anchors are required on every frame of every state, Die included; the event checks further
  // down apply to attacks alone.
  for (const auto& state : table["states"]) {
    const std::string name = state["name"];
    for (const auto& frame : state["frames"]) {
      for (const char* anchor : {"hand", "head", "shield"}) {
        EXPECT_TRUE(frame["anchors"].contains(anchor)) << name << " lacks " << anchor;
      }
    }
    // rfind from position 0 tests for the prefix "Skill". The digits after it give the area
    // number, so "Skill03" is 3, while the plain Attack has 0.
    if (name != "Attack" && name.rfind("Skill", 0) != 0) continue;
    // Each attack shows and hides its own area and swings with the weapon sound.
    const int type = name == "Attack" ? 0 : std::stoi(name.substr(5));
    // The flags gather over the whole event list, so the order of events does not matter. An area
    // event with another state's number does not set them, which catches events copied from one
    // skill to the next without changing the argument.
    bool enable = false, disable = false, sound = false;
    for (const auto& event : state["events"]) {
      // The function name is compared first, so the argument is looked up only on area events; a
      // WeaponSound event may have none.
      if (event["function"] == "AttackAreaEnable" && event["argument"] == type) enable = true;
      if (event["function"] == "AttackAreaDisable" && event["argument"] == type) disable = true;
      if (event["function"] == "WeaponSound") sound = true;
    }
    EXPECT_TRUE(enable && disable && sound) << name;
  }
}

TEST(GeneratedAssets, DamageDigitsSkillPicturesRebirthBadgesAndTheMonsterHpBar) {
  std::vector<std::string> resources{"Damage Skin/02/damage_miss", "Images/skill_slot_bg", "Images/UI/mob_hp_bg",
                                     "Images/UI/mob_hp_fill"};
  // Both digit sets need 0 to 9, but only set 02 has a picture for a miss.
  for (int digit = 0; digit <= 9; ++digit) {
    resources.push_back("Damage Skin/01/damage_" + std::to_string(digit));
    resources.push_back("Damage Skin/02/damage_" + std::to_string(digit));
  }
  for (int code = 1; code <= 15; ++code) {
    resources.push_back(std::string("Images/Skill/skill") + (code < 10 ? "0" : "") + std::to_string(code));
  }
  for (int count = 0; count <= 8; ++count) resources.push_back("Rebirth Icon/rebirth0" + std::to_string(count));
  ExpectPictures(resources);
}

TEST(GeneratedAssets, BossFightTimeAttackAndLevelUp) {
  for (int mode = 0; mode <= 4; ++mode) ExpectAnimation("Boss/boss" + std::to_string(mode), {"Idle", "Run", "Hit", "Die"});
  for (int n = 1; n <= 3; ++n) ExpectAnimation("Boss/obstacle0" + std::to_string(n), {"Fall"});
  ExpectAnimation("TimeAttack/target", {"Idle", "Hit"});
  ExpectAnimation("Effect/levelup", {"Play"});
}

TEST(GeneratedAssets, HudButtonPicturesAndTheSkillsCastEffects) {
  struct Size {
    const char* resource;
    int side;
  };
  // 48 pixels at the menu row's size on the 1920x1080 canvas; the sword and the frame larger.
  const std::vector<Size> pictures{
      {"Images/Hud/status", 48}, {"Images/Hud/inventory", 48}, {"Images/Hud/skill", 48},
      {"Images/Hud/shop", 48},   {"Images/Hud/boss", 48},      {"Images/Hud/map", 48},
      {"Images/Hud/ads", 48},    {"Images/Hud/setting", 48},   {"Images/Hud/magnet", 48},
      {"Images/Hud/rebirth", 48}, {"Images/Hud/auto", 48},     {"Images/Hud/jump", 48},
      {"Images/Hud/attack", 96}, {"Images/Hud/action_frame", 160},
  };
  // The size is compared exactly on both sides, so a picture that is not square fails even when
  // one side is right.
  for (const Size& p : pictures) {
    ExpectPictures({p.resource});
    const Image image = LoadPng(kAssets / (std::string(p.resource) + ".png"));
    EXPECT_EQ(image.Width(), p.side) << p.resource;
    EXPECT_EQ(image.Height(), p.side) << p.resource;
  }
  for (int n = 1; n <= 7; ++n) ExpectAnimation("Effect/skill_cast0" + std::to_string(n), {"Play"});
}

TEST(GeneratedAssets, DemoSceneArt) {
  ExpectPictures({"Images/Demo/floor", "Images/Demo/floor_fill", "Images/Demo/platform",
                  "Images/Demo/background", "Images/Demo/trigger_zone"});
  ExpectAnimation("Images/Demo/hero", {"Idle", "Run", "Jump", "Attack"});
}

// Slice borders are stored as left, top, right, bottom. Opposite borders must add up to less than
// the picture's side, so at least one row and one column remain to be stretched. The pressed
// button and the slider's fill and knob are only checked for content.
TEST(GeneratedAssets, InterfaceArtWithNineSliceBorders) {
  ExpectPictures({"Images/UI/panel", "Images/UI/button", "Images/UI/button_pressed", "Images/UI/slot",
                  "Images/UI/slider_track", "Images/UI/slider_fill", "Images/UI/slider_knob"});
  for (const char* resource : {"Images/UI/panel", "Images/UI/button", "Images/UI/slot", "Images/UI/slider_track"}) {
    const auto side = ReadJson(kAssets / (std::string(resource) + ".json"));
    // Has to stop the test here, since the lines below index all four borders.
    ASSERT_EQ(side["slice"].size(), 4u) << resource;
    const Image image = LoadPng(kAssets / (std::string(resource) + ".png"));
    EXPECT_LT(side["slice"][0].get<int>() + side["slice"][2].get<int>(), image.Width()) << resource;
    EXPECT_LT(side["slice"][1].get<int>() + side["slice"][3].get<int>(), image.Height()) << resource;
    // The middle is stretched both ways, so any line or shade inside it would grow with the box.
    const int left = side["slice"][0].get<int>();
    const int top = side["slice"][1].get<int>();
    const int right = image.Width() - side["slice"][2].get<int>();
    const int bottom = image.Height() - side["slice"][3].get<int>();
    // The top left pixel of the middle serves as the reference. In a picture 16 wide with borders
    // of 5, the middle covers columns 5 to 10.
    const Rgba middle = image.At(left, top);
    int other = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) other += image.At(x, y) == middle ? 0 : 1;
    }
    EXPECT_EQ(other, 0) << resource << ": the middle between the borders is not one colour";
  }
}

// Levels are turned into decibels with 20 * log10. A peak of -1 dB within 0.2 means about 0.87 to
// 0.91 of full scale, and the RMS floor of -25 dB is about 0.056. Silence gives minus infinity and
// fails both.
TEST(GeneratedAssets, OneSoundPerPurposeShortAndNearFullScale) {
  for (const char* name : {"weapon", "jump", "pick", "pop_open", "pop_close", "click", "levelup", "equip_on",
                           "equip_off", "purchase", "upgrade_success", "upgrade_fail", "cube_upgrade", "cube_rankup",
                           "buff", "hit", "revive"}) {
    const auto path = kAssets / "Sound" / (std::string(name) + ".wav");
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    const WavData wav = ReadWav(path);
    EXPECT_EQ(wav.channels, 1) << name;
    // Gives seconds only because the sound has one channel; with two, the sample count would have
    // to be halved.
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
    // Stereo samples are interleaved, so half the count is the length in frames. At 44100 Hz, 30
    // seconds would be 1323000 frames or 2646000 samples.
    EXPECT_GE(static_cast<double>(wav.samples.size() / 2) / wav.sample_rate, 30.0) << name;
    EXPECT_LT(PeakLevel(wav.samples), 0.95) << name;
    // The RMS is taken over both channels together. The window from -18 to -13 dB, about 0.13 to
    // 0.22 of full scale, keeps the tunes close enough in loudness to follow one another.
    const double rms_db = 20.0 * std::log10(RmsLevel(wav.samples));
    EXPECT_GT(rms_db, -18.0) << name;
    EXPECT_LT(rms_db, -13.0) << name;
  }
}

}  // namespace
}  // namespace assetgen
