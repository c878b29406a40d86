#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "field/field_layout.h"
#include "hunt_script.h"
#include "persistence/first_connection_manager.h"
#include "platform/ui/label.h"
#include "scenario_fixture.h"
#include "scene/main_scene_paths.h"

namespace dotori::scenario {
namespace {

// The first-launch kit after the update gift: 10 red potions, 15 drop and 15 experience potions.
constexpr std::int64_t kKitItemCount = 40;

class HuntScenarioTest : public ScenarioTest {
 protected:
  // Frames until the autosave has just written everything.
  void RunToNextAutosave() {
    auto* saver = Find("FirstConnectionManager")->GetComponent<FirstConnectionManager>();
    float last = saver->time;
    for (int frames = 0; frames < 60 * 11; ++frames) {
      Frame();
      if (saver->time < last) return;
      last = saver->time;
    }
    FAIL() << "no autosave within 11 seconds";
  }
};

TEST_F(HuntScenarioTest, TheFirstSwingAfterTheFieldLoadsWaitsThreeSeconds) {
  Load();
  Frame();
  CloseFirstLaunchTutorial();
  RunFor(1.0);
  Play("press A\nwait 0.1\n");
  EXPECT_NE(PlayerState(), "Attack");
  RunFor(2.0);
  Play("press A\nwait 0.1\n");
  EXPECT_EQ(PlayerState(), "Attack");
}

// Ten minutes of a new player's hunting at kind 1, level 0, reviving whenever the character
// falls; then the game is killed without a last save, and the next start must show exactly what
// the last autosave wrote.
TEST_F(HuntScenarioTest, TenMinutesOfHuntingEndInAnAutosaveThatTheNextStartLoads) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0) << script_errors().front();
  ASSERT_EQ(GameManager::instance->mob_index, 1);
  ASSERT_EQ(GameManager::instance->mob_level_index, 0);

  int revives = 0;
  int rounds_ending_on_a_platform = 0;
  for (int round = 0; Now() < 600.0; ++round) {
    if (Shown(kDeathPanel)) {
      ASSERT_EQ(Play(kReviveClick), 0);
      ++revives;
    }
    Play(HuntingRound(round));
    if (Find("Player")->position().y > field_layout::kPlatforms[0].top) ++rounds_ending_on_a_platform;
  }
  // A new character in the crowd seldom lives a whole minute, and play minutes count per scene:
  // one more minute in this scene, alive or fallen (only a revive reloads it), counts one.
  RunFor(61.0);
  if (!GameManager::instance->player_life) {
    RunFor(3.5);
    ASSERT_EQ(Play(kReviveClick), 0);
    ++revives;
  }
  EXPECT_EQ(script_errors().size(), 0u);
  EXPECT_GT(rounds_ending_on_a_platform, 0);

  const PlayerData& p = Player();
  const RecordData& record = DataManager::instance->record_data;
  EXPECT_GE(record.mob_kill_count, 10);
  EXPECT_GE(p.level, 2);
  EXPECT_GE(p.remain_sp, 4 * (p.level - 1));
  EXPECT_GT(p.total_exp, 0);
  // Gold comes only from coins the character walked over.
  EXPECT_GT(p.gold, 0);
  std::int64_t items = 0;
  for (const auto& [code, item] : Inventory().item_dict) items += item.count;
  EXPECT_GT(items, kKitItemCount);
  EXPECT_EQ(record.death_count, revives);
  // Play minutes count per scene, so every revive drops the part of a minute it was in.
  EXPECT_GE(record.play_time, 1);
  const auto* level_text = Find(std::string(paths::kHud) + "/" + paths::kStatusHud + "/" + paths::kLevelText);
  EXPECT_EQ(level_text->GetComponentInChildren<engine::Label>(true)->text(), std::to_string(p.level));

  RunToNextAutosave();
  const nlohmann::json live = Records();
  const nlohmann::json stored = StoredRecords();
  EXPECT_EQ(stored, live);
  EXPECT_EQ(stored["record_data"]["mob_kill_count"], record.mob_kill_count);

  // The process dies here: no last save on the way out.
  DropSceneWithoutQuitting();
  OpenSave();
  Load();
  Frame();
  EXPECT_EQ(Records(), stored);
  EXPECT_NE(Dump()["settings"]["first_login"], 0);
}

}  // namespace
}  // namespace dotori::scenario
