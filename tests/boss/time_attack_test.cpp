/*
 * Exercises the time attack at two levels: plain tests feed the stage table, the record rule and
 * the clock text directly, while the fixture loads the boss scene in time attack mode and drives
 * it frame by frame. A scene test stores a record, loads, lets the countdown run, and then hits
 * the target or writes its fields to skip ahead. Stages are counted two ways, from zero in the
 * target's stage and from one in the game's time_attack_stage. The end of a run shows in the mode
 * flag at once, and the scene reloads on the next frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "boss/boss_clock.h"
#include "boss/time_attack_controller.h"
#include "boss/time_attack_end.h"
#include "boss/time_attack_ui.h"
#include "boss_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "support/canvas_layout.h"

namespace dotori::boss_test {
namespace {

// Spot values pin the table at both ends and in between, and the loop proves that it rises
// strictly, so no stage is easier than the one before it.
TEST(TimeAttackStages, EightyStagesOfGrowingHpBeyondTheIntRange) {
  const auto& hp = TimeAttackController::StageHp();
  ASSERT_EQ(hp.size(), 80u);
  EXPECT_EQ(hp[0], 300);
  EXPECT_EQ(hp[1], 500);
  EXPECT_EQ(hp[9], 12'000);
  EXPECT_EQ(hp[10], 16'000);
  EXPECT_EQ(hp[29], 2'800'000);
  EXPECT_EQ(hp[49], 70'000'000);
  EXPECT_EQ(hp[69], 1'200'000'000);
  EXPECT_EQ(hp[73], 2'000'000'000);
  EXPECT_EQ(hp[79], 4'000'000'000);
  for (std::size_t i = 1; i < hp.size(); ++i) EXPECT_GT(hp[i], hp[i - 1]) << i;
  int beyond = 0;
  for (std::int64_t h : hp) beyond += h > std::numeric_limits<std::int32_t>::max() ? 1 : 0;
  // Index 73 holds 2,000,000,000, just under the 32-bit limit of 2,147,483,647, and the table only
  // rises, so the six entries beyond it are indexes 74 to 79.
  EXPECT_EQ(beyond, 6);
}

// The result is the larger of the two numbers: 5 against 20 leaves 20, and a tie at 12 stays 12.
TEST(TimeAttackRecord, KeptOnlyWhenReachedOrPassed) {
  EXPECT_EQ(TimeAttackRecordAfter(1, 0), 1);
  EXPECT_EQ(TimeAttackRecordAfter(5, 20), 20);
  EXPECT_EQ(TimeAttackRecordAfter(12, 12), 12);
  EXPECT_EQ(TimeAttackRecordAfter(80, 79), 80);
}

// Seconds are cut, not rounded, so 599.99 still reads 9 minutes 59. A countdown can step slightly
// below zero on its last frame, and that must read as zero rather than as a negative time.
TEST(BossClock, WholeMinutesAndTwoDigitSeconds) {
  EXPECT_EQ(BossClockText(0.0f), "0분 00초");
  EXPECT_EQ(BossClockText(7.0f), "0분 07초");
  EXPECT_EQ(BossClockText(75.3f), "1분 15초");
  EXPECT_EQ(BossClockText(599.99f), "9분 59초");
  EXPECT_EQ(BossClockText(600.0f), "10분 00초");
  EXPECT_EQ(BossClockText(-0.01f), "0분 00초");
}

class TimeAttackTest : public BossSceneTest {
 protected:
  // The record and the mode flag are both set before Load, so that the scene starts up with them
  // already in place.
  void LoadTimeAttack(int record = 0) {
    store().SetInt("time_attack_record", record);
    GameManager::time_attack_mode = true;
    Load();
  }
  TimeAttackController* Target() {
    return Object(field_names::kMobFolder).GetComponentInChildren<TimeAttackController>();
  }
  // Runs three frames or so past the delay, so rounding in the summed frame times cannot leave the
  // target a frame short. A missing target throws, which fails the test instead of dereferencing
  // null. The reference is only good until the scene reloads.
  TimeAttackController& TargetOut() {
    RunFor(TimeAttackUi::kTargetDelay + 0.05f);
    TimeAttackController* target = Target();
    if (target == nullptr) throw std::runtime_error("no target came out");
    return *target;
  }
  std::string HudText(const char* name) {
    return Object(std::string(paths::kHud) + "/" + name).GetComponent<engine::Label>()->text();
  }
  // Runs a frame of its own, because the reload happens on the frame after the run ends. Call it
  // straight after the action under test: a frame run in between would already have done the
  // reload, and the count would no longer rise.
  bool Reloaded() {
    const int before = scene().LoadCount();
    Frame();
    return scene().LoadCount() > before;
  }
};

// One frame takes 1/60 s off 600, so the label already reads 9:59. At about 2.92 s there is
// neither target nor gauge; at about 3.12 s both are out, and the 596.88 s left read 9:56.
TEST_F(TimeAttackTest, TheRunStartsAtTenMinutesWithTheExitAndTheTargetThreeSecondsLater) {
  LoadTimeAttack();
  Frame();
  EXPECT_FLOAT_EQ(Object(boss_names::kTimeAttackUi).GetComponent<TimeAttackUi>()->time, 600.0f - 1.0f / 60.0f);
  EXPECT_EQ(HudText(boss_paths::kBossCount), "9분 59초");
  EXPECT_TRUE(Shown(std::string(paths::kHud) + "/" + boss_paths::kBossCount));
  EXPECT_TRUE(Shown(std::string(paths::kHud) + "/" + paths::kBossClearButton));
  RunFor(2.9f);
  EXPECT_EQ(Target(), nullptr);
  EXPECT_FALSE(Shown(std::string(paths::kHud) + "/" + boss_paths::kBossGage));
  RunFor(0.2f);
  ASSERT_NE(Target(), nullptr);
  EXPECT_TRUE(Shown(std::string(paths::kHud) + "/" + boss_paths::kBossGage));
  EXPECT_EQ(HudText(boss_paths::kBossRound), "1 R");
  EXPECT_EQ(HudText(boss_paths::kBossCount), "9분 56초");
}

// The first stage has 300 HP, so a hit of 450 overshoots by 150. The next stage still starts at
// its full 500, not 350. Stage index 1 on the target is stage 2 for the game and on the HUD. The
// later hit of 100 leaves 400 of 500, a gauge of 0.8.
TEST_F(TimeAttackTest, AClearedStageBringsTheNextAtFullHpAndTheOverflowIsLost) {
  LoadTimeAttack();
  TimeAttackController& target = TargetOut();
  // Waits out the hit term, since a blow landing too early would be dropped and leave the HP
  // untouched.
  RunFor(0.5f);
  target.HitDamage(Hit(450));
  EXPECT_EQ(target.stage, 1);
  EXPECT_EQ(target.remain_hp, 500);
  EXPECT_EQ(game().time_attack_stage, 2);
  Frame();
  EXPECT_EQ(HudText(boss_paths::kBossRound), "2 R");
  // A hit inside the term is dropped.
  target.HitDamage(Hit(100));
  EXPECT_EQ(target.remain_hp, 500);
  RunFor(0.5f);
  target.HitDamage(Hit(100));
  EXPECT_EQ(target.remain_hp, 400);
  const engine::Image* fill = Object(std::string(paths::kHud) + "/" + boss_paths::kBossGage + "/" + paths::kGageFill)
                                  .GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(fill->fill_amount(), 0.8f);
}

TEST_F(TimeAttackTest, LateStagesHoldMoreThanTheIntRange) {
  LoadTimeAttack();
  TimeAttackController& target = TargetOut();
  target.stage = 74;
  // The jump skips the clearing that would refill the HP, so remain_hp is set together with the
  // stage. Index 74 is the first entry that a 32-bit int cannot hold.
  target.remain_hp = target.boss_hp[74];
  RunFor(0.5f);
  target.HitDamage(Hit(1000));
  EXPECT_EQ(target.remain_hp, 2'300'000'000 - 1000);
}

// A hit for exactly the remaining 10 HP is enough to clear. The mode, the loaded preferences and
// the store are all checked before another frame runs, so the record must be saved within the hit
// itself and not by the reload.
TEST_F(TimeAttackTest, ClearingTheLastStageEndsTheRunAtOnceWithARecordOfEighty) {
  LoadTimeAttack(30);
  TimeAttackController& target = TargetOut();
  target.stage = 79;
  game().time_attack_stage = 80;
  target.remain_hp = 10;
  RunFor(0.5f);
  target.HitDamage(Hit(10));
  EXPECT_FALSE(GameManager::time_attack_mode);
  EXPECT_EQ(prefs().time_attack_record, 80);
  EXPECT_EQ(store().GetInt("time_attack_record", 0), 80);
  EXPECT_TRUE(Reloaded());
}

// One run that ends by time: the stage it is in, counted from one, the record stored beforehand,
// and the record expected afterwards.
struct TimeOutCase {
  const char* name;
  int stage;
  int record;
  int kept;
};

class TimeOutTest : public TimeAttackTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(TimeOutTest, TheStageReachedAtTimeOutCountsWhenHigher) {
  const TimeOutCase& c = GetParam();
  LoadTimeAttack(c.record);
  RunFor(590.0f);
  // Set only ten seconds from the end, in place of fighting up to that stage. The two waits that
  // follow bracket the limit, at about 599.9 s and 600.1 s.
  game().time_attack_stage = c.stage;
  EXPECT_TRUE(GameManager::time_attack_mode);
  RunFor(9.9f);
  EXPECT_TRUE(GameManager::time_attack_mode) << "not before ten minutes";
  RunFor(0.2f);
  EXPECT_FALSE(GameManager::time_attack_mode);
  // Read before the next frame, so this sees what the time-out itself stored. The fallback of -1
  // matches no case and would expose a missing key.
  EXPECT_EQ(store().GetInt("time_attack_record", -1), c.kept);
  Frame();
  EXPECT_EQ(PrefsDatabase::instance->time_attack_record, c.kept) << "the field loads with it";
  EXPECT_EQ(Target(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Records, TimeOutTest,
                         ::testing::Values(TimeOutCase{"FirstRunInStageOne", 1, 0, 1},
                                           TimeOutCase{"BelowTheRecord", 5, 20, 20},
                                           TimeOutCase{"AboveTheRecord", 12, 7, 12}),
                         CaseName<TimeOutCase>);

// Stage 9 would beat the record of 3 if the time ran out, so a 3 after the reload shows that the
// exit skips the record rule.
TEST_F(TimeAttackTest, LeavingByTheExitKeepsNoRecord) {
  LoadTimeAttack(3);
  TargetOut();
  game().time_attack_stage = 9;
  Object(std::string(paths::kHud) + "/" + paths::kBossClearButton).GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(GameManager::time_attack_mode);
  EXPECT_TRUE(Reloaded());
  EXPECT_EQ(PrefsDatabase::instance->time_attack_record, 3);
}

// The time attack's own display (the exit, the auto button that switches the automatic attacks,
// the target's gauge, the countdown and the stage) is shown, on the canvas, and clear of
// everything else the HUD can show in the run, so neither hides nor takes the other's taps.
TEST_F(TimeAttackTest, ItsButtonsAndLabelsAreShownClearOfTheRestOfTheHud) {
  LoadTimeAttack();
  TargetOut();
  const auto hud = [](const std::string& name) { return std::string(paths::kHud) + "/" + name; };
  std::vector<std::string> own;
  for (const char* name : {paths::kBossClearButton, paths::kAutoButton, boss_paths::kBossGage, boss_paths::kBossCount,
                           boss_paths::kBossRound}) {
    own.push_back(hud(name));
  }
  std::vector<std::string> others;
  for (const char* name : {paths::kMenuButtonsName, paths::kMapInfoName, paths::kMagnetButton, paths::kRebirthButton,
                           paths::kInventoryFullAlert, "PotionSlot", "buff button01", "buff button02",
                           paths::kNicknameText, paths::kPlayTimeText}) {
    others.push_back(hud(name));
  }
  for (const char* name : {paths::kRebirthBadge, paths::kLevelCaption, paths::kLevelText, paths::kGoldIcon,
                           paths::kGoldText, paths::kHpGage, paths::kExpGage}) {
    others.push_back(hud(std::string(paths::kStatusHud) + "/" + name));
  }
  for (int line = 0; line < 4; ++line) others.push_back(hud(std::string(paths::kBonusExpLines) + "/Line" + std::to_string(line)));
  for (const std::string& name : {std::string(field_names::kAttackButton), std::string(field_names::kJumpButton),
                                  field_names::kSkillButtonPrefix + std::string("01"),
                                  field_names::kSkillButtonPrefix + std::string("02"),
                                  field_names::kSkillButtonPrefix + std::string("03")}) {
    others.push_back(hud(std::string(field_names::kPlayerControls) + "/" + name));
  }
  const auto rect = [this](const std::string& path) { return Object(path).GetComponent<engine::UiRect>()->CanvasRect(); };
  // Each part of the display is paired with each other HUD part separately, so two of the others
  // overlapping one another does not fail the test. The last check then sets the display's own
  // five parts against each other.
  for (const std::string& part : own) {
    EXPECT_TRUE(Shown(part)) << part;
    // Also those shown only at times, such as the inventory-full notice.
    for (const std::string& other : others) {
      EXPECT_TRUE(test_support::OnTheCanvasWithoutOverlap({{part, rect(part)}, {other, rect(other)}}));
    }
  }
  std::vector<test_support::CanvasPart> placed;
  for (const std::string& part : own) placed.emplace_back(part, rect(part));
  EXPECT_TRUE(test_support::OnTheCanvasWithoutOverlap(placed));
}

}  // namespace
}  // namespace dotori::boss_test
