#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "data/item_data.h"
#include "field/field_layout.h"
#include "hunt_script.h"
#include "persistence/prefs_database.h"
#include "scenario_fixture.h"
#include "scene/item_window_paths.h"
#include "scene/main_scene_paths.h"

namespace dotori::scenario {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define DOTORI_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOTORI_SANITIZED 1
#endif
#endif

// Two hours of game time; the sanitizer build, some ten times slower, plays half an hour of it.
#ifdef DOTORI_SANITIZED
constexpr double kHunt = 1800.0;
constexpr int kLeastLevel = 5;
#else
constexpr double kHunt = 7200.0;
constexpr int kLeastLevel = 12;
#endif
// The patrol must come round the whole map within each stretch of this length.
constexpr double kStretch = 180.0;
constexpr std::int32_t kRedPotion = 1;
constexpr std::int32_t kPotions = 3000;

const std::string kAutoButton = std::string(paths::kHud) + "/" + paths::kAutoButton;
const std::string kInventory = std::string(paths::kPopups) + "/" + paths::kInventoryPopup;
const std::string kInventoryContent = kInventory + "/" + paths::kContent;

struct Reach {
  float left = 100.0f;
  float right = -100.0f;
};

// A new player with a stock of red potions puts them in the potion slot from the inventory,
// switches auto-play on and leaves the game to it for two hours at the first hunting ground,
// reviving and switching it on again after a fall. Auto-play drinks a potion whenever HP is below
// half, goes round the whole map every few minutes and keeps killing and levelling.
TEST_F(ScenarioTest, AutoPlayHuntsTwoHoursDrinkingPotionsBelowHalfHp) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0) << script_errors().front();
  ASSERT_EQ(GameManager::instance->mob_index, 1);
  ASSERT_EQ(GameManager::instance->mob_level_index, 0);
  // The kit's ten red potions, topped up as a purchase in the shop would.
  Inventory().item_dict.at(kRedPotion).count = kPotions;
  const auto& codes = Inventory().item_dict.Keys();
  const auto slot = std::find(codes.begin(), codes.end(), kRedPotion) - codes.begin();
  ASSERT_EQ(
      Play("click " + std::string(paths::kMenuButtons) + "/" + paths::kInventoryButton + "\nwait 0.3\n" + "click " +
           kInventoryContent + "/" + item_paths::kItemPageTab + "\nwait 0.1\n" + "click " + kInventoryContent + "/" +
           item_paths::kSlotList + "/" + item_paths::kSlotFolder + "/" + std::to_string(slot) + "\nwait 0.1\n" +
           "click " + kInventoryContent + "/Selection/" + item_paths::kPotionButton + "\nwait 0.1\n" + "click " +
           kInventory + "/" + paths::kCloseButton + "\nwait 0.1\n"),
      0)
      << script_errors().front();
  ASSERT_EQ(PrefsDatabase::instance->equip_potion_code, kRedPotion);

  ASSERT_EQ(Play("click " + kAutoButton + "\nwait 0.1\n"), 0);
  ASSERT_TRUE(GameManager::instance->auto_play);

  std::vector<Reach> stretches;
  int deaths = 0;
  int drinking_frames = 0;
  // Frames in which a potion went down while the character already had half its HP or more:
  // after such a drink HP would stand above half plus the potion's 20 %.
  int drinks_above_half = 0;
  const double start = Now();
  while (Now() - start < kHunt) {
    if (Shown(kDeathPanel)) {
      EXPECT_FALSE(GameManager::instance->auto_play);
      ++deaths;
      ASSERT_EQ(Play(kReviveClick), 0);
      ASSERT_EQ(Play("click " + kAutoButton + "\nwait 0.1\n"), 0);
    }
    const std::size_t stretch = static_cast<std::size_t>((Now() - start) / kStretch);
    if (stretches.size() <= stretch) stretches.resize(stretch + 1);
    for (int i = 0; i < 30; ++i) {
      const std::int32_t before = Inventory().item_dict.at(kRedPotion).count;
      const std::int32_t level_before = Player().level;
      Frame();
      if (Inventory().item_dict.at(kRedPotion).count < before) {
        ++drinking_frames;
        // A level-up in the same frame fills HP by itself.
        const bool refilled = Player().level != level_before;
        if (!refilled && std::int64_t{Player().current_hp} * 10 > std::int64_t{Player().total_hp} * 7) {
          ++drinks_above_half;
        }
      }
    }
    const float x = Find("Player")->position().x;
    stretches[stretch].left = std::min(stretches[stretch].left, x);
    stretches[stretch].right = std::max(stretches[stretch].right, x);
  }

  for (std::size_t i = 0; i < stretches.size(); ++i) {
    EXPECT_LT(stretches[i].left, field_layout::kAutoLeftX + 1.0f) << "stretch " << i;
    EXPECT_GT(stretches[i].right, field_layout::kAutoRightX - 1.0f) << "stretch " << i;
  }
  const auto kills = Records()["record_data"]["mob_kill_count"].get<long long>();
  const std::int32_t drunk = kPotions - Inventory().item_dict.at(kRedPotion).count;
  const std::string summary = std::to_string(kills) + " kills, level " + std::to_string(Player().level) + ", " +
                              std::to_string(deaths) + " deaths, " + std::to_string(drunk) + " potions";
  std::cout << "two hours of auto-play: " << summary << "\n";
  // Here (seed 20240601) the two hours end with about 2300 kills at level 19, 400 potions drunk
  // and no fall at all.
  EXPECT_GT(drinking_frames, 20) << summary;
  EXPECT_EQ(drinks_above_half, 0) << summary;
  EXPECT_GT(kills, static_cast<long long>(kHunt / 5.0)) << summary;
  EXPECT_GE(Player().level, kLeastLevel) << summary;
  // With potions to drink a fall is rare.
  EXPECT_LE(deaths, 3) << summary;
}

}  // namespace
}  // namespace dotori::scenario
