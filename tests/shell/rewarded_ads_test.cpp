/*
 * Drives the rewarded-video flow of the main scene from the dialog's watch button to the payout,
 * the pause and the next load. The tests invoke the scene's own buttons by path, or call the
 * manager's reward handler directly, then step frames and compare inventory counts, captions, time
 * scale and log lines. The log sink collects the video's notices into one list that a test empties
 * as it reads, so each comparison covers just the steps since the last reading. A test that
 * expects the clip to open has to wait for a loaded video first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "../scene/main_scene_fixture.h"
#include "data/data_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scene/main_scene_paths.h"
#include "shell/ads_reload.h"
#include "shell/popup_ui_manager.h"
#include "shell/rewarded_ads_manager.h"
#include "shell/rewarded_video_stand_in.h"

namespace dotori::testing {
namespace {

const std::string kDialog = std::string(paths::kPopups) + "/" + paths::kAdsDialogPopup;
const std::string kWatch = kDialog + "/" + paths::kContent + "/" + paths::kWatchButton;
const std::string kClip = std::string(paths::kDialogs) + "/" + paths::kRewardedVideoClip;
const std::string kClipClose = kClip + "/Panel/" + paths::kCloseButton;

class RewardedAdsTest : public MainSceneTest {
 protected:
  void SetUp() override {
    // Installed before the scene loads, so notices logged during the load are caught too. The
    // prefix is 16 characters long, which is where the cut at 16 comes from.
    engine::SetLogSink([this](std::string_view line) {
      if (line.starts_with("rewarded video: ")) notices_.emplace_back(line.substr(16));
    });
    Load();
    Frame();
  }
  // The sink captures this fixture, so it has to go before the list it writes to is destroyed.
  void TearDown() override { engine::SetLogSink(nullptr); }

  LocalRewardedVideo& Video() { return *Object("RewardedVideo").GetComponent<LocalRewardedVideo>(); }
  RewardedAdsManager& Ads() { return *Object("RewardedAds").GetComponent<RewardedAdsManager>(); }
  std::string WatchCaption() { return Object(kWatch + "/Text").GetComponent<engine::Label>()->text(); }
  void Press(const std::string& path) { Object(path).GetComponent<engine::Button>()->onClick.Invoke(); }

  // Frames until the stand-in has a video ready.
  void UntilLoaded() {
    // The 600 frames bound the wait at ten seconds, so a video that never loads fails the
    // assertion instead of hanging the run.
    for (int i = 0; i < 600 && !Video().IsLoaded(); ++i) Frame();
    ASSERT_TRUE(Video().IsLoaded());
  }
  // The dialog opened and its watch button pressed.
  void Watch() {
    // Pressing invokes the button's handler inside the call, with no frame in between. That is why
    // tests can check the clip or the caption straight after this returns.
    PopupUiManager::instance->OpenAdsDialog();
    ASSERT_TRUE(Shown(kDialog));
    Press(kWatch);
  }
  // Real seconds of frames; the game itself is paused while the clip plays.
  void RealSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Gives -1 for an entry the inventory lacks, which keeps a missing entry apart from one whose
  // count is zero.
  static std::int32_t Count(std::int32_t code) {
    const ItemData* item = DataManager::instance->inventory_data.item_dict.Find(code);
    return item != nullptr ? item->count : -1;
  }
  // A reward goes to code 4 or code 5 by a random draw, so the sum shows whether anything was paid
  // without knowing which. Both entries must exist, as a missing one would add -1.
  static std::int32_t BuffPotions() { return Count(4) + Count(5); }
  std::string DialogMessage() {
    return Object(std::string(paths::kDialogs) + "/" + paths::kMainDialogPopup + "/" + paths::kMessage)
        .GetComponent<engine::Label>()
        ->text();
  }
  // The handlers' log lines since the last call.
  std::vector<std::string> TakeNotices() {
    std::vector<std::string> taken;
    // Keeps the text before the first space, so details after the event's name do not matter to
    // the comparisons; a line without a space is kept whole.
    for (const std::string& n : notices_) taken.push_back(n.substr(0, n.find(' ')));
    notices_.clear();
    return taken;
  }

  std::vector<std::string> notices_;
};

using Notices = std::vector<std::string>;

TEST_F(RewardedAdsTest, BeforeAVideoIsLoadedTheButtonWaitsAndWatchingIsRefused) {
  EXPECT_EQ(WatchCaption(), RewardedAdsManager::kWaitingText);
  EXPECT_EQ(Video().state(), LocalRewardedVideo::State::Loading);
  const std::int32_t before = BuffPotions();
  Watch();
  Frame();
  EXPECT_FALSE(Shown(kClip));
  EXPECT_EQ(BuffPotions(), before);
  EXPECT_EQ(TakeNotices(), Notices{}) << "nothing is opened without a loaded video";
  EXPECT_EQ(WatchCaption(), RewardedAdsManager::kWaitingText);
}

TEST_F(RewardedAdsTest, TheButtonReadsReadyOnTheFirstFrameAfterTheVideoLoads) {
  while (!Video().IsLoaded()) {
    EXPECT_EQ(WatchCaption(), RewardedAdsManager::kWaitingText);
    Frame();
  }
  // The caption is refreshed once a frame and may lag behind the load by one, so the check comes a
  // frame after the loop ends.
  Frame();
  EXPECT_EQ(WatchCaption(), RewardedAdsManager::kReadyText);
  EXPECT_EQ(TakeNotices(), Notices{"loaded"});
}

TEST_F(RewardedAdsTest, AVideoWatchedToTheEndPaysThreeBuffPotionsOnceSavesAndLoadsTheNext) {
  UntilLoaded();
  // Throws away the notice of the load, so that the next reading holds only what watching causes.
  TakeNotices();
  const std::int32_t drop = Count(4);
  const std::int32_t exp = Count(5);
  Watch();
  EXPECT_TRUE(Shown(kClip));
  EXPECT_EQ(WatchCaption(), RewardedAdsManager::kReadyText) << "read again on the next frame";
  Frame();
  EXPECT_EQ(WatchCaption(), RewardedAdsManager::kWaitingText);
  EXPECT_EQ(TakeNotices(), (Notices{"opened", "started"}));

  // The extra tenth of a second carries the frames past the clip's end, where the reward must be
  // reported before the closing.
  RealSeconds(LocalRewardedVideo::kClipSeconds + 0.1f);
  EXPECT_FALSE(Shown(kClip));
  EXPECT_EQ(TakeNotices(), (Notices{"rewarded", "closed"}));
  // The draw is left to chance here, so the counts tell which potion was paid. If code 4 went up
  // by 3, code 5 must be unchanged, and otherwise code 5 must have gained the 3.
  const bool got_drop = Count(4) == drop + 3;
  EXPECT_TRUE(got_drop ? Count(5) == exp : Count(5) == exp + 3) << Count(4) << " " << Count(5);
  EXPECT_EQ(DialogMessage(), got_drop ? "드롭율 포션 3개 지급!" : "경험치 포션 3개 지급!");
  EXPECT_TRUE(Shown(std::string(paths::kDialogs) + "/" + paths::kMainDialogPopup));

  // Once paid, never again; a fresh video loads.
  RealSeconds(LocalRewardedVideo::kLoadSeconds + 0.5f);
  EXPECT_EQ(BuffPotions(), drop + exp + 3);
  EXPECT_EQ(TakeNotices(), Notices{"loaded"});
  EXPECT_TRUE(Video().IsLoaded());

  // The reward was saved: the next load of the scene finds it.
  Load();
  Frame();
  EXPECT_EQ(BuffPotions(), drop + exp + 3);
}

TEST_F(RewardedAdsTest, AClipClosedEarlyPaysNothingAndTheNextVideoLoads) {
  UntilLoaded();
  TakeNotices();
  const std::int32_t before = BuffPotions();
  Watch();
  // Stops one second before the clip's end, so the close button is pressed while the reward is
  // still unearned.
  RealSeconds(LocalRewardedVideo::kClipSeconds - 1.0f);
  Press(kClipClose);
  EXPECT_FALSE(Shown(kClip));
  // Past the clip's end and a new load, short of the update gift five seconds into the game.
  RealSeconds(1.0f + LocalRewardedVideo::kLoadSeconds + 0.2f);
  EXPECT_EQ(BuffPotions(), before);
  // The list is compared whole: a "rewarded" anywhere in it, even after the closing, would fail.
  EXPECT_EQ(TakeNotices(), (Notices{"opened", "started", "closed", "loaded"}));
  EXPECT_FALSE(Shown(std::string(paths::kDialogs) + "/" + paths::kMainDialogPopup));
}

TEST_F(RewardedAdsTest, TheGameWaitsBehindTheClipAndRunsOnAfterIt) {
  UntilLoaded();
  ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  const double game_time = engine::Time::ScaledTime();
  Watch();
  RealSeconds(2.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  // Compared for equality, since a time scale of zero must add nothing at all over the 120 frames.
  EXPECT_DOUBLE_EQ(engine::Time::ScaledTime(), game_time);
  Press(kClipClose);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  // A clip gone with its scene leaves no pause behind either.
  UntilLoaded();
  // The time scale is static and outlives the scene, so a clip destroyed while showing has to give
  // it back. Showing the video directly is enough to set up the pause.
  Video().Show();
  ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  Load();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// One forced draw with the item code and the dialog text it must lead to.
struct RewardCase {
  int draw;
  std::int32_t code;
  const char* message;
};

// The draw r of [0, 100) picks the potion: below 50 the drop-rate potion, else the experience
// potion; a potion the inventory lacks comes in as a new entry of 3.
TEST_F(RewardedAdsTest, TheDrawPicksThePotionAndAMissingEntryStartsAtThree) {
  // The draws sit on both ends of each half: 49 is the last that pays code 4 and 50 the first that
  // pays code 5.
  const RewardCase cases[] = {
      {0, 4, "드롭율 포션 3개 지급!"},
      {49, 4, "드롭율 포션 3개 지급!"},
      {50, 5, "경험치 포션 3개 지급!"},
      {99, 5, "경험치 포션 3개 지급!"},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.draw);
    auto& items = DataManager::instance->inventory_data.item_dict;
    // Both entries are removed in every round, so a count of 3 can only come from a new entry and
    // not from 3 added to an old one.
    items.Remove(4);
    items.Remove(5);
    int draws = 0;
    // Replaces the integer draw and checks the range asked for. The lambda refers to locals of
    // this round, so the override is cleared before they go out of scope.
    engine::Random::SetOverride({[&](int a, int b) {
                                   ++draws;
                                   EXPECT_EQ(a, 0);
                                   EXPECT_EQ(b, 100);
                                   return c.draw;
                                 },
                                 nullptr});
    // The type and amount passed in must have no effect: 99 is offered and 3 are still paid.
    Ads().HandleRewardBasedVideoRewarded(RewardedVideoReward{"ignored", 99});
    engine::Random::ClearOverride();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Count(c.code), 3);
    EXPECT_EQ(Count(c.code == 4 ? 5 : 4), -1);
    // A new entry must carry the name that the item table holds for the same code.
    EXPECT_EQ(DataManager::instance->inventory_data.item_dict.at(c.code).name,
              DataManager::instance->item_dict.at(c.code).name);
    EXPECT_EQ(DialogMessage(), c.message);
  }
}

TEST_F(RewardedAdsTest, AStackAtTheLimitOfItsCountStaysThere) {
  // One below the largest count, so adding 3 would overflow; the count must stop at 2147483647
  // instead. The override returns the lower bound, 0, which picks code 4.
  DataManager::instance->inventory_data.item_dict.at(4).count = std::numeric_limits<std::int32_t>::max() - 1;
  engine::Random::SetOverride({[](int a, int) { return a; }, nullptr});
  Ads().HandleRewardBasedVideoRewarded(RewardedVideoReward{});
  engine::Random::ClearOverride();
  EXPECT_EQ(Count(4), std::numeric_limits<std::int32_t>::max());
}

TEST_F(RewardedAdsTest, AboutHalfTheRewardsAreDropRatePotions) {
  // A fixed seed makes the run repeatable. Each reward is 3 potions, so the gain divided by 3 is
  // the number of rewards, which must lie strictly between 900 and 1100 of the 2000.
  engine::Random::Seed(77);
  const std::int32_t drop = Count(4);
  constexpr int kRewards = 2000;
  for (int i = 0; i < kRewards; ++i) Ads().HandleRewardBasedVideoRewarded(RewardedVideoReward{});
  const int drop_rewards = (Count(4) - drop) / 3;
  EXPECT_GT(drop_rewards, kRewards * 45 / 100);
  EXPECT_LT(drop_rewards, kRewards * 55 / 100);
}

TEST_F(RewardedAdsTest, EachShowingOfTheDialogAnnouncesAnAdvertisement) {
  int raised = 0;
  // The event is static and the handler refers to a local counter, so the subscription is dropped
  // before the test ends. Two openings with a closing between them must count 2, so closing raises
  // nothing.
  const engine::SubscriptionId id = AdsReload::AdsLoad.Subscribe([&] { ++raised; });
  PopupUiManager::instance->OpenAdsDialog();
  PopupUiManager::instance->CloseAdsDialog();
  PopupUiManager::instance->OpenAdsDialog();
  AdsReload::AdsLoad.Unsubscribe(id);
  EXPECT_EQ(raised, 2);
}

struct LoadFailureCase {
  bool initialized;
  const char* unit;
  const char* message;
};

// A stand-in that cannot load says why, after the time a load takes, and stays unloaded until
// asked again.
TEST_F(RewardedAdsTest, ALoadThatCannotSucceedReportsWhyAndStaysUnloaded) {
  const LoadFailureCase cases[] = {
      {false, "unit", "not initialised"},
      {true, "", "no ad unit"},
      {true, "unit", "no clip"},
  };
  for (const LoadFailureCase& c : cases) {
    SCOPED_TRACE(c.message);
    // A separate component is used, so the scene's own video and its subscribers stay out of the
    // case.
    LocalRewardedVideo& video = scene().CreateObject("Other").AddComponent<LocalRewardedVideo>();
    if (c.initialized) video.Initialize("app");
    // The expected message also selects the setup: the row that expects "no clip" is the one left
    // without a clip object.
    if (std::string_view(c.message) != "no clip") video.clip = Object(kClip).Ref();
    std::vector<std::string> failures;
    video.OnAdFailedToLoad.Subscribe([&](const std::string& m) { failures.push_back(m); });
    video.LoadAd(RewardedVideoRequest{}, c.unit);
    RealSeconds(LocalRewardedVideo::kLoadSeconds + 0.5f);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(c.message), std::string::npos) << failures[0];
    EXPECT_FALSE(video.IsLoaded());
    // Showing an unloaded video must be refused, even in the rows where a clip is assigned.
    video.Show();
    EXPECT_FALSE(Shown(kClip));
    // Taken away before the list its handler writes to goes out of scope, and before the next row
    // creates an object of the same name.
    video.gameObject().Remove();
    Frame();
  }
}

}  // namespace
}  // namespace dotori::testing
