#include <gtest/gtest.h>

#include <string>

#include "field/player_hit.h"
#include "hunt_script.h"
#include "platform/core/time.h"
#include "platform/ui/label.h"
#include "scenario_fixture.h"
#include "shell/tutorial_manager.h"

namespace dotori::scenario {
namespace {

constexpr const char* kTutorial = "Canvas/Popups/TutorialPopup";
constexpr const char* kNext = "Canvas/Popups/TutorialPopup/Content/NextButton";
constexpr const char* kLoading = "Canvas/LoadingPanel";

// Counts every hit that lands on the character or misses it, as the damage numbers hear them.
class HitCounter {
 public:
  HitCounter() : id_(PlayerHit::ShowDamageFloating.Subscribe([this](bool, int, engine::Vec2) { ++hits_; })) {}
  ~HitCounter() { PlayerHit::ShowDamageFloating.Unsubscribe(id_); }
  HitCounter(const HitCounter&) = delete;
  HitCounter& operator=(const HitCounter&) = delete;
  int hits() const { return hits_; }

 private:
  engine::SubscriptionId id_;
  int hits_ = 0;
};

// A new player reads every page slowly, then waits out the loading panel: not one hit lands,
// although the field's mobs are the ones that hunt them later.
TEST_F(ScenarioTest, AFirstLaunchGoesThroughTheTutorialAndTheLoadingPanelWithoutAHit) {
  HitCounter hits;
  Load();
  Frame();
  ASSERT_TRUE(Shown(kTutorial));
  ASSERT_TRUE(Shown(kLoading));
  const std::int32_t hp = Player().current_hp;
  ASSERT_GT(hp, 0);

  // Two seconds a page, 36 s in all, the game standing still the whole time.
  std::string script;
  for (int page = 0; page < TutorialManager::TUTORIAL_COUNT; ++page) script += "wait 2\nclick " + std::string(kNext) + "\n";
  script += "wait 0.1\n";
  ASSERT_EQ(Play(script), 0) << script_errors().front();
  EXPECT_FALSE(Shown(kTutorial));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_LT(engine::Time::ScaledTime(), 0.5);
  // The panel's three seconds begin now.
  EXPECT_TRUE(Shown(kLoading));
  RunFor(2.5);
  EXPECT_TRUE(Shown(kLoading));
  RunFor(0.6);
  EXPECT_FALSE(Shown(kLoading));

  EXPECT_EQ(hits.hits(), 0);
  EXPECT_EQ(Player().current_hp, hp);
  EXPECT_TRUE(GameManager::instance->player_life);

  // The field comes alive after it: the tutorial was no shield for later.
  RunFor(60.0);
  EXPECT_GT(hits.hits(), 0) << "no mob ever reached the character standing still";
}

// A returning player gets the panel too, and no tutorial; nothing hurts them under it either.
TEST_F(ScenarioTest, AReturningLaunchShowsOnlyTheLoadingPanelAndNothingHurtsUnderIt) {
  Load();
  ASSERT_EQ(Play(kFirstLaunchScript), 0) << script_errors().front();
  Restart();
  HitCounter hits;
  Frame();
  EXPECT_FALSE(Shown(kTutorial));
  EXPECT_TRUE(Shown(kLoading));
  const std::int32_t hp = Player().current_hp;
  RunFor(3.1);
  EXPECT_FALSE(Shown(kLoading));
  EXPECT_EQ(hits.hits(), 0);
  EXPECT_EQ(Player().current_hp, hp);
}

}  // namespace
}  // namespace dotori::scenario
