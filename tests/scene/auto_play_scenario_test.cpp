#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/record_data.h"
#include "field/field_layout.h"
#include "hunt_script.h"
#include "scenario_fixture.h"
#include "scene/main_scene_paths.h"

namespace dotori::scenario {
namespace {

const std::string kAutoButton = std::string(paths::kHud) + "/" + paths::kAutoButton;

// One stretch of play: how far left and right the character came, and the kills by its end.
struct Reach {
  float left = 100.0f;
  float right = -100.0f;
  long long kills = 0;
};

// A new player switches auto-play on and leaves the game to it, reviving and switching it on
// again after each death. The character must keep going round the whole map and keep killing.
TEST_F(ScenarioTest, AutoPlayHuntsTheFieldForHalfAnHourWithoutStalling) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0) << script_errors().front();
  ASSERT_EQ(Play("wait 1.5\nclick " + kAutoButton + "\nwait 0.1\n"), 0);
  ASSERT_TRUE(GameManager::instance->auto_play);

  constexpr double kStretch = 120.0;
  std::vector<Reach> stretches;
  int deaths = 0;
  const double start = Now();
  while (Now() - start < 1800.0) {
    if (Shown(kDeathPanel)) {
      EXPECT_FALSE(GameManager::instance->auto_play);
      ++deaths;
      ASSERT_EQ(Play(kReviveClick), 0);
      // The reloaded field's loading panel covers the HUD for three seconds; the key reaches the
      // auto-play under it.
      ASSERT_EQ(Play("press Tab\nwait 0.1\n"), 0);
      ASSERT_TRUE(GameManager::instance->auto_play);
    }
    const std::size_t stretch = static_cast<std::size_t>((Now() - start) / kStretch);
    if (stretches.size() <= stretch) stretches.resize(stretch + 1);
    RunFor(0.5);
    const float x = Find("Player")->position().x;
    stretches[stretch].left = std::min(stretches[stretch].left, x);
    stretches[stretch].right = std::max(stretches[stretch].right, x);
    stretches[stretch].kills = Records()["record_data"]["mob_kill_count"].get<long long>();
  }
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    EXPECT_LT(stretches[i].left, field_layout::kAutoLeftX + 1.0f) << "stretch " << i;
    EXPECT_GT(stretches[i].right, field_layout::kAutoRightX - 1.0f) << "stretch " << i;
    // The first stretch may end before the first kill; after it, two minutes without one is a stall.
    if (i > 0) {
      EXPECT_GT(stretches[i].kills, stretches[i - 1].kills) << "no kill in stretch " << i;
    }
  }
  // Without potions a level-1 character standing in a crowd falls now and then (about once in 40
  // seconds here); each fall costs a revive, and the hunt goes on. Half an hour's kills swing
  // between about 65 and 100 with the smallest change of timing before it (a tip drawn at each
  // load is one), so the bar sits under that and the stretches above catch a stall.
  const auto kills = Records()["record_data"]["mob_kill_count"].get<long long>();
  EXPECT_GT(kills, 50) << deaths << " deaths";
  EXPECT_GE(Player().level, 3) << deaths << " deaths";
}

}  // namespace
}  // namespace dotori::scenario
