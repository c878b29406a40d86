// A whole boss run headless, with the real save database and scripted input: a strong player
// enters the easy boss from the boss window, kills it, collects the rewards, exits to the field
// and finds the mode cooling down.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boss/boss_controller.h"
#include "boss/boss_names.h"
#include "boss/boss_obstacle.h"
#include "field/drop_names.h"
#include "field/field_names.h"
#include "persistence/prefs_database.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/label.h"
#include "scene/boss_paths.h"
#include "scene/hunt_script.h"
#include "scene/main_scene_paths.h"
#include "scene/scenario_fixture.h"
#include "shell/game_manager.h"

namespace dotori::scenario {
namespace {

constexpr int kBluePotion = 3;
constexpr int kCheapBook = 2001;
constexpr const char* kEnterEasyBoss =
    "click Canvas/Hud/MenuButtons/BossButton\nwait 0.3\n"
    "click Canvas/Popups/BossPopup/Content/BossChoice0\nwait 0.2\n"
    "click Canvas/Popups/BossPopup/Content/EnterButton\nwait 0.5\n";

class BossScenarioTest : public ScenarioTest {
 protected:
  BossController* Boss() { return Find(field_names::kMobFolder)->GetComponentInChildren<BossController>(); }
  int ItemCount(int code) {
    const int* count = Inventory().item_dict.Find(code) != nullptr ? &Inventory().item_dict.Find(code)->count : nullptr;
    return count != nullptr ? *count : 0;
  }
  // Strong enough to end the easy boss in one swing and to shrug off its touch.
  static void MakeStrong() {
    Player().offence_power = 100000;
    Player().total_hp = 100000;
    Player().current_hp = 100000;
    Player().defense_power = 100000;
  }
};

TEST_F(BossScenarioTest, AStrongPlayerClearsTheEasyBossCollectsItsRewardsAndFindsItCoolingDown) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  RunFor(1.0);
  ASSERT_EQ(Play(kEnterEasyBoss), 0) << (script_errors().empty() ? "" : script_errors()[0]);
  ASSERT_TRUE(GameManager::boss_mode);
  EXPECT_EQ(GameManager::boss_index, 0);

  RunFor(7.2);
  ASSERT_NE(Boss(), nullptr) << "the boss is out after seven seconds";
  const std::int64_t gold = Player().gold;
  const int potions = ItemCount(kBluePotion);
  const int books = ItemCount(kCheapBook);
  MakeStrong();
  for (int swing = 0; swing < 20 && Boss() != nullptr; ++swing) {
    // Beside the boss, facing it.
    const float boss_x = Boss()->gameObject().position().x;
    Find(field_names::kPlayer)->SetPosition({boss_x - 1.2f, -3.2f});
    ASSERT_EQ(Play("hold Right\nwait 0.05\nrelease Right\npress A\nwait 0.6\n"), 0);
  }
  ASSERT_EQ(Boss(), nullptr) << "the boss died";
  EXPECT_FALSE(GameManager::instance->boss_life);
  EXPECT_EQ(DataManager::instance->record_data.bos_kill_count, 1);
  EXPECT_LT(PrefsDatabase::instance->boss_wait_time, 1.0f) << "cleared at the kill, counting since";
  EXPECT_TRUE(Shown(std::string(paths::kHud) + "/" + paths::kBossClearButton));
  EXPECT_GE(Find(drop_names::kDropFolder)->ChildCount(), 13u) << "piles, potions and a book at least";

  // Sweep the floor both ways.
  ASSERT_EQ(Play("wait 1.5\nhold Left\nwait 4\nrelease Left\nhold Right\nwait 8\nrelease Right\n"
                 "hold Left\nwait 4\nrelease Left\n"),
            0);
  EXPECT_GE(Player().gold - gold, 2000);
  EXPECT_GE(ItemCount(kBluePotion) - potions, 10);
  EXPECT_GE(ItemCount(kCheapBook) - books, 1);

  ASSERT_EQ(Play("click Canvas/Hud/BossClearButton\nwait 0.5\n"), 0);
  EXPECT_FALSE(GameManager::boss_mode);
  EXPECT_EQ(GameManager::boss_index, 0);
  EXPECT_EQ(Find(std::string(paths::kHud) + "/" + boss_paths::kBossCount)->activeInHierarchy(), false);

  // Past the field's loading panel, which covers the HUD.
  ASSERT_EQ(Play(std::string("wait 3\n") + kEnterEasyBoss), 0);
  EXPECT_FALSE(GameManager::boss_mode);
  const std::string dialog = std::string(paths::kDialogs) + "/" + paths::kMainDialogPopup;
  EXPECT_TRUE(Shown(dialog));
  EXPECT_EQ(Find(dialog + "/" + paths::kMessage)->GetComponent<engine::Label>()->text(),
            "보스 입장가능한 시간까지 59분 남음");

  // The kill and the cool-down are kept across a restart.
  Restart();
  Frame();
  EXPECT_EQ(DataManager::instance->record_data.bos_kill_count, 1);
  EXPECT_LT(PrefsDatabase::instance->boss_wait_time, 60.0f);
}

// A falling obstacle of each kind, dropped onto the character in a chaos-mode fight.
TEST_F(BossScenarioTest, EachObstacleKindHurtsStunsOrKnocksBackAndLeavesAnEffectThatGoes) {
  GameManager::boss_mode = true;
  GameManager::boss_index = 3;
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0);
  RunFor(2.0);
  ASSERT_NE(Boss(), nullptr);
  Player().total_hp = 500000;
  Player().current_hp = 500000;
  Player().sum_luk = 0;
  Player().defense_power = 100;
  // Only the obstacles placed here fall: the boss goes, the fight stays on.
  Boss()->gameObject().Remove();
  RunFor(2.0);
  ASSERT_EQ(Find(boss_names::kObstacleFolder)->ChildCount(), 0u) << "the boss's own have landed";
  ASSERT_TRUE(GameManager::instance->boss_life);
  engine::GameObject& player = *Find(field_names::kPlayer);
  auto* placer = Find(boss_names::kObstacleFolder)->GetComponent<BossObstacle>();
  const engine::GameObject& effects = *Find(field_names::kEffectFolder);

  // Kind 0 in modes 3 and 4 needs a first draw of 0; kind 2 a 2 and then a 2 again.
  struct Drop {
    std::vector<int> draws;
    const char* name;
  };
  const std::vector<Drop> drops{{{0}, "obstacle01"}, {{1}, "obstacle02"}, {{2, 2}, "obstacle03"}};
  std::vector<int> hp_lost;
  std::vector<bool> stunned;
  std::vector<float> moved;
  for (const Drop& drop : drops) {
    const int hp = Player().current_hp;
    const float x = player.position().x;
    std::size_t next = 0;
    engine::Random::SetOverride({[&](int a, int) { return next < drop.draws.size() ? drop.draws[next++] : a; },
                                 [x](float, float) { return x; }});
    placer->RandomGenObstacle(1);
    engine::Random::ClearOverride();
    ASSERT_EQ(Find(boss_names::kObstacleFolder)->ChildCount(), 1u);
    EXPECT_EQ(Find(boss_names::kObstacleFolder)->Child(0).name(), drop.name);
    bool stun = false;
    for (int i = 0; i < 90; ++i) {
      Frame();
      stun = stun || GameManager::instance->is_stern;
    }
    hp_lost.push_back(hp - Player().current_hp);
    stunned.push_back(stun);
    moved.push_back(player.position().x - x);
    EXPECT_EQ(Find(boss_names::kObstacleFolder)->ChildCount(), 0u) << drop.name << " is gone";
    // Past the stun and the invulnerability before the next.
    RunFor(2.5);
    EXPECT_EQ(effects.ChildCount(), 0u) << drop.name << "'s effect played and went";
    player.SetPosition({x, player.position().y});
  }
  EXPECT_EQ(hp_lost[0], 99999) << "the rock's heavy hit";
  EXPECT_EQ(hp_lost[1], 0);
  EXPECT_TRUE(stunned[1]) << "the bell stuns";
  EXPECT_FALSE(stunned[0]);
  EXPECT_EQ(hp_lost[2], 3000) << "the bomb hits for 3,000 in chaos mode";
  EXPECT_GT(std::abs(moved[2]), 0.5f) << "and knocks the character back";
}

const engine::SpriteRenderer& ModelSprite(const engine::GameObject& object) {
  return *object.FindChild(field_names::kModel)->GetComponent<engine::SpriteRenderer>();
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class BossLookTest : public BossScenarioTest, public ::testing::WithParamInterface<int> {};

// Each mode's boss is drawn in its own look; when it dies its fall plays where it stood, facing
// the way it faced, lies there a moment and goes.
TEST_P(BossLookTest, TheBossWearsItsModesLookAndFallsInItWhereItDied) {
  const int mode = GetParam();
  GameManager::boss_mode = true;
  GameManager::boss_index = mode;
  Load();
  Frame();
  CloseFirstLaunchTutorial();
  RunFor(7.2);
  ASSERT_NE(Boss(), nullptr);
  BossController& boss = *Boss();
  const std::string look = "Boss/boss" + std::to_string(mode) + "/";
  EXPECT_TRUE(StartsWith(ModelSprite(boss.gameObject()).sprite(), look)) << ModelSprite(boss.gameObject()).sprite();

  RunFor(0.5);
  boss.gameObject().SetLocalScale({-1.0f, 1.0f});
  const engine::Vec2 at = boss.gameObject().position();
  BossController::remain_hp = 1;
  boss.HitDamage({10, 0, false, 0.5f});
  engine::GameObject* fall = Find(field_names::kEffectFolder)->FindChild(boss_names::TemplateName(boss_names::kBossDeath));
  ASSERT_NE(fall, nullptr) << "the fall stays where the boss was";
  EXPECT_FLOAT_EQ(fall->position().x, at.x);
  EXPECT_FLOAT_EQ(fall->position().y, at.y);
  EXPECT_FLOAT_EQ(fall->localScale().x, -1.0f) << "facing the way the boss faced";
  EXPECT_EQ(ModelSprite(*fall).sprite(), look + "Die_0");
  const engine::ObjectRef fall_ref = fall->Ref();
  RunFor(0.8);
  ASSERT_NE(fall_ref.Get(), nullptr);
  EXPECT_EQ(ModelSprite(*fall_ref.Get()).sprite(), look + "Die_4") << "it lies there";
  RunFor(0.3);
  EXPECT_TRUE(fall_ref.Get() == nullptr || fall_ref.Get()->IsRemoved()) << "and goes";
}

INSTANTIATE_TEST_SUITE_P(Modes, BossLookTest, ::testing::Range(0, 5));

}  // namespace
}  // namespace dotori::scenario
