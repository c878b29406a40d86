/*
 * Kills spawned mobs with one message and checks what the character gains: levels, skill points,
 * health, experience and a coin. The hunting field adds the mob and experience catalogs and a
 * level-up manager to the drop field, and links that manager to the mob events before the first
 * kill. Rewards are applied within the call to Kill, so most tests read them without running a
 * frame.
 */
#include "data/setting_exp_data.h"
#include "data/setting_mob_default_data.h"
#include "data/setting_mob_level_data.h"
#include "drop_fixture.h"
#include "field/level_up_link.h"
#include "field/mob_hit.h"
#include "field/mob_respawn.h"
#include "field/mob_templates.h"
#include "progression/level_up_manager.h"

namespace dotori::field_test {
namespace {

// Real kills of real mobs reach the level-up and the drops through the mobs' events.
class KillRewardTest : public DropTest {
 protected:
  void BuildHuntingField() {
    RegisterMobTemplates();
    BuildDropField();
    scene.BeginBuild();
    GameObject& catalogs = scene.CreateObject("Mob Catalogs");
    catalogs.AddComponent<SettingMobDefaultData>();
    catalogs.AddComponent<SettingMobLevelData>();
    catalogs.AddComponent<SettingExpData>();
    level_up = &scene.CreateObject("LevelUpManager").AddComponent<LevelUpManager>();
    // The manager needs its character and its link to the events before a mob dies, or the kill
    // would bring no level.
    level_up->player = player->Ref();
    ListenForLevelUp(*level_up);
    scene.EndBuild();
    game->mob_index = 1;
    game->mob_level_index = 0;
    Frames(1);
  }

  // A mob far from the character, killed by one blow.
  void Kill() {
    GameObject& mob = scene.Instantiate(MobRespawn::MobTemplatePath(1), nullptr, kMobAt);
    // The damage is set far above the mob's health, so a single message is enough.
    mob.SendMessage("HitDamage", MobHitData{999999, 0, false, 0.0f});
  }

  static constexpr Vec2 kMobAt{8.0f, -3.0f};
  LevelUpManager* level_up = nullptr;
};

TEST_F(KillRewardTest, TheKillAtLevel199ReachesTheLastLevelAndNoLevelUpFollows) {
  BuildHuntingField();
  Player().level = 199;
  // Three times the requirement pays for level 200 and leaves at least twice the requirement over.
  // The surplus lets the later kills show that it is the last level, and not a lack of experience,
  // that stops further level-ups.
  Player().exp = data->exp_dict.at(199) * 3;
  Player().remain_sp = 0;
  const int hp_before = Player().total_hp;
  Kill();
  EXPECT_EQ(Player().level, 200);
  EXPECT_EQ(Player().remain_sp, LevelUpManager::LEVELUP_SP);
  EXPECT_EQ(Player().total_hp, hp_before + LevelUpManager::LEVELUP_HP);
  const std::int64_t exp_at_200 = Player().exp;
  EXPECT_GT(exp_at_200, data->exp_dict.at(199));

  // Long past the lock, with experience for many levels: kills raise no more level-ups.
  Seconds(2.5f);
  Kill();
  Seconds(2.5f);
  Kill();
  EXPECT_EQ(Player().level, 200);
  EXPECT_EQ(Player().remain_sp, LevelUpManager::LEVELUP_SP);
  EXPECT_GT(Player().exp, exp_at_200);
}

TEST_F(KillRewardTest, AKillThatReachesTheRequirementExactlyLevelsUpAndLeavesNoExperience) {
  BuildHuntingField();
  Kill();
  // The reward of one kill is measured instead of written down. The experience is then set short
  // of the requirement by that amount, so the second kill lands on it exactly and the remainder is
  // 0.
  const std::int64_t per_kill = Player().exp;
  ASSERT_GT(per_kill, 0);
  ASSERT_EQ(Player().level, 1);
  Player().exp = data->exp_dict.at(1) - per_kill;
  Seconds(0.1f);
  Kill();
  EXPECT_EQ(Player().level, 2);
  EXPECT_EQ(Player().exp, 0);
}

TEST_F(KillRewardTest, AKillOnTheFieldLeavesItsCoinWhereTheMobFell) {
  BuildHuntingField();
  Kill();
  ASSERT_GT(folder->ChildCount(), 0u);
  bool coin = false;
  for (std::size_t i = 0; i < folder->ChildCount(); ++i) {
    GameObject& drop = folder->Child(i);
    if (drop.CompareTag("Gold")) {
      coin = true;
      // The coin is read before a frame has run, so its sideways toss has not yet carried it away
      // from the mob.
      EXPECT_NEAR(drop.position().x, kMobAt.x, 0.01f);
    }
  }
  EXPECT_TRUE(coin);
}

}  // namespace
}  // namespace dotori::field_test
