/*
 * Checks the boss window: choosing a mode, entering it, and the one-hour wait that locks a mode
 * after a clear. Each mode has a counter of seconds that rises during play, and the mode is locked
 * while that counter is under 3600. Most tests start in the field, set the counters directly, then
 * press the window's buttons through the manager. An accepted entry sets GameManager's statics at
 * once, and the scene reloads on the following frame; a refused one shows a dialog and changes
 * neither.
 */
#include <gtest/gtest.h>

#include <string>

#include "boss/boss_cool_down.h"
#include "boss_fixture.h"
#include "shell/audio_clip_names.h"

namespace dotori::boss_test {
namespace {

class BossManagerTest : public BossSceneTest {
 protected:
  void SetUp() override { LoadField(); }

  // Shows the boss window, picks `choice` and presses enter.
  void Choose(int choice) {
    // Opening comes first because showing the window clears an earlier choice.
    popups().OpenBoss();
    manager().BossTypeButton(choice);
    manager().EnterBossButton();
  }
  // Steps one frame, since the load asked for by the enter button happens there and not inside the
  // call. Check the state left by the button before calling this.
  bool Reloaded() {
    const int before = scene().LoadCount();
    Frame();
    return scene().LoadCount() > before;
  }
  void SetAllCounters(float value) {
    // BossWaitTime returns a reference into the preferences, so assigning to it changes the live
    // counter.
    for (int mode = 0; mode < 5; ++mode) boss_cool_down::BossWaitTime(prefs(), mode) = value;
  }
};

TEST_F(BossManagerTest, AFreshGameCanEnterEveryMode) {
  for (int mode = 0; mode < 5; ++mode) {
    // The entry of the previous pass left this true, and LoadField would then bring up a fight.
    GameManager::boss_mode = false;
    LoadField();
    // Each entry saves, and the counters go on from the stored ones.
    EXPECT_GE(boss_cool_down::BossWaitTime(prefs(), mode), 9999.0f) << mode;
    Choose(mode);
    EXPECT_FALSE(DialogShown()) << mode;
    EXPECT_TRUE(GameManager::boss_mode) << mode;
    EXPECT_EQ(GameManager::boss_index, mode);
    EXPECT_FALSE(GameManager::time_attack_mode);
    EXPECT_TRUE(Reloaded()) << mode;
  }
}

// One counter value and its outcome. The minutes are compared only when the mode is locked.
struct CoolDownCase {
  const char* name;
  float counter;
  bool locked;
  int minutes;
};

class CoolDownTest : public BossManagerTest, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(CoolDownTest, LockedModesShowTheMinutesLeftAndStay) {
  const CoolDownCase& c = GetParam();
  boss_cool_down::BossWaitTime(prefs(), 2) = c.counter;
  Choose(2);
  if (c.locked) {
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(DialogText(), "보스 입장가능한 시간까지 " + std::to_string(c.minutes) + "분 남음");
    EXPECT_FALSE(GameManager::boss_mode);
    EXPECT_EQ(manager().select_boss_index, 2) << "the choice stays selected";
    EXPECT_FALSE(Reloaded());
  } else {
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(GameManager::boss_mode);
    EXPECT_EQ(GameManager::boss_index, 2);
    EXPECT_TRUE(Reloaded());
  }
}

// The minutes are the whole part of (3600 - counter) / 60. At 3540 that is 60 / 60 = 1, at 3541 it
// is 59 / 60 and shows 0, yet the mode stays locked. Only a counter of 3600 or more opens it.
INSTANTIATE_TEST_SUITE_P(Counters, CoolDownTest,
                         ::testing::Values(CoolDownCase{"JustCleared", 0.0f, true, 60},
                                           CoolDownCase{"OneSecondCounted", 1.0f, true, 59},
                                           CoolDownCase{"SixtySecondsLeft", 3540.0f, true, 1},
                                           CoolDownCase{"FiftyNineSecondsLeft", 3541.0f, true, 0},
                                           CoolDownCase{"ThirtySecondsLeft", 3570.0f, true, 0},
                                           CoolDownCase{"ExactlyTheCoolDown", 3600.0f, false, 0},
                                           CoolDownCase{"FreshGame", 9999.0f, false, 0}),
                         CaseName<CoolDownCase>);

TEST_F(BossManagerTest, OnlyTheClearedModeIsLocked) {
  boss_cool_down::BossWaitTime(prefs(), 2) = 0.0f;
  popups().OpenBoss();
  // The locks are read without a frame in between, so opening the window must already have brought
  // them up to date. The array index is the mode.
  EXPECT_EQ(manager().boss_lock, (std::array<bool, 5>{false, false, true, false, false}));
  Choose(3);
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(GameManager::boss_index, 3);
}

TEST_F(BossManagerTest, TheCountersRunWithPlayAndOpenTheModeAtTheHour) {
  // Half a second short of the hour, so the 0.6 seconds run below take it to about 3600.1.
  boss_cool_down::BossWaitTime(prefs(), 4) = 3599.5f;
  popups().OpenBoss();
  EXPECT_TRUE(manager().boss_lock[4]);
  popups().CloseBoss();
  // The window is closed: the hour still passes.
  RunFor(0.6f);
  EXPECT_GE(boss_cool_down::BossWaitTime(prefs(), 4), 3600.0f);
  EXPECT_FALSE(manager().boss_lock[4]);
  EXPECT_GT(boss_cool_down::BossWaitTime(prefs(), 0), 9999.5f);
}

TEST_F(BossManagerTest, TimeAttackIsNeverLocked) {
  // Every boss mode is locked here, which shows that time attack does not look at the counters.
  SetAllCounters(0.0f);
  Choose(BossManager::kTimeAttack);
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(GameManager::time_attack_mode);
  EXPECT_FALSE(GameManager::boss_mode);
  EXPECT_EQ(GameManager::boss_index, -1) << "the last boss mode is left as it was";
  EXPECT_TRUE(Reloaded());
}

TEST_F(BossManagerTest, EnterWithNothingChosenOnlyClicks) {
  popups().OpenBoss();
  // Cleared after the window opens, so its own sounds are not counted with those of the button.
  audio().ClearPlays();
  manager().EnterBossButton();
  EXPECT_EQ(PlayCount(clips::kClick), 1);
  EXPECT_EQ(PlayCount(clips::kPopOpen), 0);
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(GameManager::boss_mode);
  EXPECT_FALSE(GameManager::time_attack_mode);
  EXPECT_FALSE(Reloaded());
}

TEST_F(BossManagerTest, EnteringPlaysTheOpenSoundAndSaves) {
  popups().OpenBoss();
  manager().BossTypeButton(1);
  audio().ClearPlays();
  boss_cool_down::BossWaitTime(prefs(), 0) = 1234.0f;
  prefs().boss_wait_time = 4000.0f;
  manager().EnterBossButton();
  EXPECT_EQ(PlayCount(clips::kPopOpen), 1);
  // The value was changed only in memory, so finding 4000 in the store shows that entering saved
  // it. A missing key would give the default 0 and fail.
  EXPECT_FLOAT_EQ(store().GetFloat("boss_wait_time", 0.0f), 4000.0f);
}

// The colours are checked before any further frame, so the button call itself must repaint all the
// labels, including the ones that lose the selection.
TEST_F(BossManagerTest, TheChosenLabelIsYellowAndShowingTheWindowAgainClearsTheChoice) {
  popups().OpenBoss();
  audio().ClearPlays();
  manager().BossTypeButton(4);
  EXPECT_EQ(PlayCount(clips::kClick), 1);
  for (int i = 0; i < BossManager::kChoiceCount; ++i) {
    const engine::Color expected = i == 4 ? BossManager::kSelected : BossManager::kNotSelected;
    EXPECT_EQ(manager().button_text[static_cast<std::size_t>(i)]->color, expected) << i;
  }
  popups().CloseBoss();
  popups().OpenBoss();
  EXPECT_EQ(manager().select_boss_index, -1);
  for (int i = 0; i < BossManager::kChoiceCount; ++i) {
    EXPECT_EQ(manager().button_text[static_cast<std::size_t>(i)]->color, BossManager::kNotSelected) << i;
  }
}

// Needs no scene. Half a second counted leaves 3599.5 seconds, which is 59.99 minutes and gives
// 59; rounding up would give 60.
TEST(BossCoolDown, RemainingMinutesTruncate) {
  EXPECT_EQ(boss_cool_down::RemainingMinutes(0.0f), 60);
  EXPECT_EQ(boss_cool_down::RemainingMinutes(0.5f), 59);
  EXPECT_EQ(boss_cool_down::RemainingMinutes(3570.0f), 0);
  EXPECT_EQ(boss_cool_down::RemainingMinutes(3599.9f), 0);
}

}  // namespace
}  // namespace dotori::boss_test
