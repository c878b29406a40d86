#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boss/boss_controller.h"
#include "boss/time_attack_controller.h"
#include "field/damage_floating_manager.h"
#include "field/mob_hit.h"
#include "field/player_hit.h"
#include "hunt_script.h"
#include "scenario_fixture.h"

namespace dotori::scenario {
namespace {

// What the game showed for one hit, read from the state dump as the hit lands.
struct ShownNumber {
  std::string expected;
  bool taken;
  nlohmann::json newest;
};

// A minute of a new player's hunting: every hit on a mob shows its damage over the mob, every
// hit on the character (or dodge) shows over the character.
TEST_F(ScenarioTest, EveryHitOfAMinutesHuntingShowsItsNumber) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0) << script_errors().front();

  std::vector<ShownNumber> shown;
  // Subscribed after the manager, so each number already exists when these handlers run.
  auto record = [&shown](bool taken) {
    return [&shown, taken](bool, int damage, engine::Vec2) {
      const nlohmann::json numbers = Dump()["damage_numbers"];
      shown.push_back({damage < 0 ? "miss" : std::to_string(damage), taken,
                       numbers.empty() ? nlohmann::json() : numbers.back()});
    };
  };
  engine::SubscriptionId on_mob = 0;
  engine::SubscriptionId on_player = 0;
  // A revival reloads the scene, whose new manager subscribes again: so do these, after it.
  std::size_t shown_before_load = 0;
  auto listen = [&] {
    shown_before_load = shown.size();
    MobHit::ShowDamageFloating.Unsubscribe(on_mob);
    PlayerHit::ShowDamageFloating.Unsubscribe(on_player);
    on_mob = MobHit::ShowDamageFloating.Subscribe(record(false));
    on_player = PlayerHit::ShowDamageFloating.Subscribe(record(true));
  };
  listen();
  for (int round = 0; Now() < 65.0; ++round) {
    if (Shown(kDeathPanel)) {
      ASSERT_EQ(Play(kReviveClick), 0);
      listen();
    }
    ASSERT_EQ(Play(HuntingRound(round)), 0);
  }
  MobHit::ShowDamageFloating.Unsubscribe(on_mob);
  PlayerHit::ShowDamageFloating.Unsubscribe(on_player);

  int on_mobs = 0;
  int on_character = 0;
  for (const ShownNumber& s : shown) {
    ASSERT_FALSE(s.newest.is_null()) << s.expected;
    EXPECT_EQ(s.newest["text"], s.expected);
    EXPECT_EQ(s.newest["taken"], s.taken) << s.expected;
    (s.taken ? on_character : on_mobs) += 1;
  }
  EXPECT_GT(on_mobs, 10);
  EXPECT_GT(on_character, 0);
  EXPECT_EQ(Find("DamageFloatingManager")->GetComponent<DamageFloatingManager>()->total_hit_count,
            static_cast<int>(shown.size() - shown_before_load));
}

// The boss and the time-attack target show their numbers like the mobs.
TEST_F(ScenarioTest, TheBossAndTheTimeAttackTargetShowTheirNumbers) {
  Load();
  RunFor(0.1);
  BossController::ShowDamageFloating.Raise(false, 123456, {1.0f, -2.0f});
  TimeAttackController::ShowDamageFloating.Raise(false, 98, {-1.0f, -2.0f});
  const nlohmann::json numbers = Dump()["damage_numbers"];
  ASSERT_EQ(numbers.size(), 2u) << numbers.dump();
  EXPECT_EQ(numbers[0]["text"], "123456");
  EXPECT_EQ(numbers[1]["text"], "98");
}

// In a time attack the HUD's auto button switches only the automatic attacks.
TEST_F(ScenarioTest, InATimeAttackTheAutoButtonSwitchesOnlyTheAttacks) {
  GameManager::time_attack_mode = true;
  Load();
  Frame();
  CloseFirstLaunchTutorial();
  // Past the loading panel, which covers the HUD.
  RunFor(3.2);
  ASSERT_EQ(Play("click Canvas/Hud/AutoButton\nwait 0.1\n"), 0) << script_errors().front();
  EXPECT_TRUE(GameManager::instance->auto_play);
  EXPECT_TRUE(Shown("Canvas/Hud/PlayerControls/AttackButton"));
  EXPECT_TRUE(Shown("Player/AutoAttackZone"));
}

}  // namespace
}  // namespace dotori::scenario
