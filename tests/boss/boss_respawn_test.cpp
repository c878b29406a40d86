/*
 * Follows a boss fight in the scene from the load to the way out: the wait before the boss
 * appears, the HUD clock and gauge, and the exit button after the kill. Time is moved on with
 * RunFor, and the results are read from the HUD, the state dump and the saved counters. The field
 * is run past the same seven seconds to show that nothing comes out there.
 */
#include <gtest/gtest.h>

#include <string>

#include "boss/boss_respawn.h"
#include "boss_fixture.h"
#include "platform/core/state_dump.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace dotori::boss_test {
namespace {

class BossRespawnTest : public BossSceneTest {
 protected:
  std::string Hud(const char* name) { return std::string(paths::kHud) + "/" + name; }
  std::string HudText(const char* name) { return Object(Hud(name)).GetComponent<engine::Label>()->text(); }
};

TEST_F(BossRespawnTest, TheBossComesOutSevenSecondsAfterTheLoadAndTheCharacterIsSafeTillThen) {
  LoadBossFight(1);
  EXPECT_TRUE(Shown(Hud(boss_paths::kBossCount)));
  EXPECT_FALSE(Shown(Hud(boss_paths::kBossGage)));
  RunFor(3.0f);
  const int hp = data().player_data.current_hp;
  Object(field_names::kPlayer).SendMessage("HitDamage", 50);
  EXPECT_EQ(data().player_data.current_hp, hp);
  // 3.0 and 3.9 make 6.9 seconds, just before the boss is due; the 0.15 below goes to about 7.05,
  // just past it.
  RunFor(3.9f);
  EXPECT_EQ(FindBoss(), nullptr);
  EXPECT_FALSE(game().boss_life);
  RunFor(0.15f);
  ASSERT_NE(FindBoss(), nullptr);
  EXPECT_TRUE(game().boss_life);
  EXPECT_TRUE(Shown(Hud(boss_paths::kBossGage)));
  EXPECT_EQ(HudText(boss_paths::kBossCount), "0분 07초");
  EXPECT_TRUE(FindBoss()->gameObject().CompareTag("Mob"));
  // Scripts see it in the state dump.
  const nlohmann::json dump = engine::StateDump::Collect()["boss"];
  EXPECT_EQ(dump["boss"]["remain_hp"], 80000);
  EXPECT_EQ(dump["boss"]["boss_phase"], 1);
  EXPECT_EQ(dump["boss_wait_times"].size(), 5u);
}

TEST_F(BossRespawnTest, TheFieldHasNoBossAndNoClock) {
  LoadField();
  RunFor(8.0f);
  EXPECT_EQ(FindBoss(), nullptr);
  EXPECT_FALSE(Shown(Hud(boss_paths::kBossCount)));
  EXPECT_FALSE(Shown(Hud(boss_paths::kBossGage)));
}

TEST_F(BossRespawnTest, TheGaugeFollowsTheHitsAndEmptiesOnOvershoot) {
  LoadBossFight(0);
  BossController& boss = MakeBoss();
  const engine::Image* fill = Object(Hud(boss_paths::kBossGage) + "/" + paths::kGageFill).GetComponent<engine::Image>();
  RunFor(0.5f);
  boss.HitDamage(Hit(750));
  // The first hit of 750 takes a quarter of this boss's health. The second is larger than what is
  // left, and the gauge must stop at 0 and not go negative.
  EXPECT_FLOAT_EQ(fill->fill_amount(), 0.75f);
  RunFor(0.5f);
  boss.HitDamage(Hit(5000));
  EXPECT_FLOAT_EQ(fill->fill_amount(), 0.0f);
}

TEST_F(BossRespawnTest, TheExitReturnsToTheFieldAndKeepsTheBossIndex) {
  LoadBossFight(3);
  BossController& boss = MakeBoss();
  RunFor(0.5f);
  // Remaining health is a static, so it can be set to 1 here to make the next hit the killing one.
  BossController::remain_hp = 1;
  boss.HitDamage(Hit(10));
  ASSERT_TRUE(Shown(Hud(paths::kBossClearButton)));
  Object(Hud(paths::kBossClearButton)).GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(GameManager::boss_mode);
  EXPECT_EQ(GameManager::boss_index, 3);
  // Read after the click but before the frame, because the reload takes place on that next frame.
  const int before = scene().LoadCount();
  Frame();
  EXPECT_GT(scene().LoadCount(), before);
  RunFor(8.0f);
  EXPECT_EQ(FindBoss(), nullptr);
  // Index 3 is kept in the field numbered 4. The counter starts again from the stored 0 when the
  // field loads, so 8 seconds of play bring it to about 8.
  EXPECT_NEAR(prefs().boss_wait_time4, 8.0f, 0.02f) << "the cleared mode's counter was stored at 0";
}

}  // namespace
}  // namespace dotori::boss_test
